<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Software Version: %1</source>
        <translation>软件版本：%1</translation>
    </message>
    <message>
        <source>Car audio DSP tuning tool</source>
        <translation>车载音频 DSP 调音软件</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>DSPDevice</name>
    <message>
        <source>DSP Version: </source>
        <translation>DSP 版本：</translation>
    </message>
    <message>
        <source>disconnected</source>
        <translation>未连接</translation>
    </message>
    <message>
        <source>Loading parameters failed, please reconnect the device !</source>
        <translation>参数加载失败，请重新连接设备！</translation>
    </message>
    <message>
        <source>Send request failed !</source>
        <translation>发送请求失败！</translation>
    </message>
    <message>
        <source>Read data failed !</source>
        <translation>读取数据失败！</translation>
    </message>
    <message>
        <source>The amplifier was found, but access to it was denied.

Install the udev rule 69-plim.rules: install the plim package, or copy packaging/linux/69-plim.rules to /etc/udev/rules.d/ and run &quot;sudo udevadm control --reload-rules&quot;. Then unplug the amplifier and plug it in again.</source>
        <translation>已找到功放，但访问被拒绝。

请安装 udev 规则 69-plim.rules：安装 plim 软件包，或将 packaging/linux/69-plim.rules 复制到 /etc/udev/rules.d/ 并运行“sudo udevadm control --reload-rules”。然后拔下功放并重新插入。</translation>
    </message>
    <message>
        <source>Access denied</source>
        <translation>访问被拒绝</translation>
    </message>
    <message>
        <source>Invaid package ! Please select the correct upgrade file</source>
        <translation>无效的升级包！请选择正确的升级文件</translation>
    </message>
    <message>
        <source>Select a upgrade file ...</source>
        <translation>选择升级文件 ...</translation>
    </message>
    <message>
        <source>Device will reboot and enter upgrade process! Do you want continue ?</source>
        <translation>设备将重启并进入升级流程！是否继续？</translation>
    </message>
    <message>
        <source>Prepare for upgrade ...</source>
        <translation>正在准备升级 ...</translation>
    </message>
    <message>
        <source>Prepare upgrading, app size:%1 ...</source>
        <translation>准备升级，程序大小：%1 ...</translation>
    </message>
    <message>
        <source>Upgrade success!</source>
        <translation>升级成功！</translation>
    </message>
    <message>
        <source>Upgrade failed, recived crc(%1), need(%2) !</source>
        <translation>升级失败，收到的校验值(%1)，应为(%2)！</translation>
    </message>
    <message>
        <source>Upgrade timeout, please re-plug the USB, and then try again!</source>
        <translation>升级超时，请重新插拔USB后再试！</translation>
    </message>
    <message>
        <source>Upgrade failed, please re-plug the USB, and then try again!</source>
        <translation>升级失败，请重新插拔USB后再试！</translation>
    </message>
    <message>
        <source>Select a Remote upgrade file ...</source>
        <translation>选择遥控器升级文件 ...</translation>
    </message>
    <message>
        <source>Remote Device will reboot and enter upgrade process! Do you want continue ?</source>
        <translation>遥控器将重启并进入升级流程！是否继续？</translation>
    </message>
    <message>
        <source>Prepare for remote upgrade ...</source>
        <translation>正在准备遥控器升级 ...</translation>
    </message>
    <message>
        <source>Prepare Remote upgrading, app size:%1 ...</source>
        <translation>准备遥控器升级，程序大小：%1 ...</translation>
    </message>
    <message>
        <source>Remote upgrade success!</source>
        <translation>遥控器升级成功！</translation>
    </message>
    <message>
        <source>Remote upgrade failed, recived crc(%1), need(%2) !</source>
        <translation>遥控器升级失败，收到的校验值(%1)，应为(%2)！</translation>
    </message>
    <message>
        <source>Remote upgrade timeout, please re-plug the USB, and then try again!</source>
        <translation>遥控器升级超时，请重新插拔USB后再试！</translation>
    </message>
    <message>
        <source>Remote upgrade failed, please re-plug the USB, and then try again!</source>
        <translation>遥控器升级失败，请重新插拔USB后再试！</translation>
    </message>
    <message>
        <source>Upgrade timeout, please re-plug the USB, and then try to upgrade again!</source>
        <translation>升级超时，请重新插拔USB后再次升级！</translation>
    </message>
    <message>
        <source>Reset device ...</source>
        <translation>正在重启设备 ...</translation>
    </message>
    <message>
        <source>Reset DSP failed !</source>
        <translation>重启DSP失败！</translation>
    </message>
    <message>
        <source>Waiting device ready to upgrade ...</source>
        <translation>正在等待设备进入升级状态 ...</translation>
    </message>
    <message>
        <source>Invaid package ! continue?</source>
        <translation>无效的升级包！是否继续？</translation>
    </message>
    <message>
        <source>Frequency sweep in progress ...</source>
        <translation>正在进行扫频 ...</translation>
    </message>
    <message>
        <source>Frequency sweep is complete!</source>
        <translation>扫频完成！</translation>
    </message>
    <message>
        <source>Delay and phase testing is in progress ...</source>
        <translation>正在进行延时和相位测试 ...</translation>
    </message>
    <message>
        <source>Delay and phase testing failed!</source>
        <translation>延时和相位测试失败！</translation>
    </message>
    <message>
        <source>Delay and phase testing is complete!</source>
        <translation>延时和相位测试完成！</translation>
    </message>
    <message>
        <source>Write data failed !</source>
        <translation>写入数据失败！</translation>
    </message>
    <message>
        <source>The device will be restored to the factory settings and all configurations will be erased. Do you want to continue?</source>
        <translation>设备将恢复出厂设置，所有配置都将被清除。是否继续？</translation>
    </message>
    <message>
        <source>Factory reset failed !</source>
        <translation>恢复出厂设置失败！</translation>
    </message>
    <message>
        <source>Factory reseting, please wait ...</source>
        <translation>正在恢复出厂设置，请稍候 ...</translation>
    </message>
    <message>
        <source>Factory reset success !</source>
        <translation>恢复出厂设置成功！</translation>
    </message>
    <message>
        <source>Loading ... %1%</source>
        <translation>正在加载 ... %1%</translation>
    </message>
    <message>
        <source>Reading ... %1%</source>
        <translation>正在读取 ... %1%</translation>
    </message>
    <message>
        <source>Writing ... %1%</source>
        <translation>正在写入 ... %1%</translation>
    </message>
    <message>
        <source>Sending app ... %1%</source>
        <translation>正在发送程序 ... %1%</translation>
    </message>
    <message>
        <source>Sending Remote app ... %1%</source>
        <translation>正在发送遥控器程序 ... %1%</translation>
    </message>
    <message>
        <source>Upgrading</source>
        <translation>升级中</translation>
    </message>
</context>
<context>
    <name>DelayCloser</name>
    <message>
        <source>Warning!!!</source>
        <translation>警告！！！</translation>
    </message>
    <message>
        <source>The program has been opened, please check!</source>
        <translation>程序已经打开，请检查！</translation>
    </message>
</context>
<context>
    <name>MsgBox</name>
    <message>
        <source>Notice</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>OptionDialog</name>
    <message>
        <source>Notice</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
</TS>

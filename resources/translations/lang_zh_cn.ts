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

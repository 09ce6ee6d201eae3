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
    <name>AlignmentPreview</name>
    <message>
        <source>Time alignment</source>
        <translation>时间校准</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距离</translation>
    </message>
    <message>
        <source>Delay now</source>
        <translation>当前延时</translation>
    </message>
    <message>
        <source>New delay</source>
        <translation>新延时</translation>
    </message>
    <message>
        <source>Phase now</source>
        <translation>当前相位</translation>
    </message>
    <message>
        <source>New phase</source>
        <translation>新相位</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 毫秒</translation>
    </message>
    <message>
        <source>%1 m</source>
        <translation>%1 米</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Delays use the speed of sound at 20 °C (343 m/s): the farthest aligned speaker gets no delay, each nearer one waits for it.</source>
        <translation>延时按 20 °C 时的声速（343 米/秒）计算：最远的校准扬声器不加延时，较近的扬声器等待它。</translation>
    </message>
    <message>
        <source>Left alone, no usable distance: %1.</source>
        <translation>无可用距离，保持不变：%1。</translation>
    </message>
    <message>
        <source>Delay group GP 0%1: %2 get different delays. The group moves its members by the same amount, so they keep this difference.</source>
        <translation>延时组 0%1：%2 得到不同的延时。组会按相同的量移动其成员，因此它们保持这一差值。</translation>
    </message>
</context>
<context>
    <name>AlignmentUndo</name>
    <message>
        <source>time alignment</source>
        <translation>时间校准</translation>
    </message>
</context>
<context>
    <name>AutoEqFiles</name>
    <message>
        <source>Frequency response text (*.txt *.frd);;All files (*)</source>
        <translation>频率响应文本 (*.txt *.frd);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Select a target curve ...</source>
        <translation>选择目标曲线 ...</translation>
    </message>
    <message>
        <source>Sweep a channel first: there is no measurement to export.</source>
        <translation>请先扫频一个通道：没有可导出的测量。</translation>
    </message>
    <message>
        <source>Select a file to save the measurement ...</source>
        <translation>选择保存测量的文件 ...</translation>
    </message>
    <message>
        <source>%1 is too large to be a response curve.</source>
        <translation>%1 太大，不是响应曲线。</translation>
    </message>
    <message>
        <source>The target was not changed:</source>
        <translation>目标未更改：</translation>
    </message>
    <message>
        <source>... and %1 more lines that cannot be used.</source>
        <translation>……另有 %1 行无法使用。</translation>
    </message>
</context>
<context>
    <name>AutoEqFit</name>
    <message>
        <source>No EQ band may be used.</source>
        <translation>不能使用任何 EQ 频段。</translation>
    </message>
    <message>
        <source>The measurement does not match the frequency range.</source>
        <translation>测量与频率范围不符。</translation>
    </message>
    <message>
        <source>The measurement holds no usable levels in the frequency range.</source>
        <translation>测量在频率范围内没有可用的电平。</translation>
    </message>
</context>
<context>
    <name>AutoEqPanel</name>
    <message>
        <source>CH%1 has EQ bands set beyond the %2 fitted ones. The fit takes the whole EQ out of the measurement, so those bands would change the result. Set them flat and apply?</source>
        <translation>CH%1 在 %2 个拟合频段之外还有已设置的 EQ 频段。拟合会从测量中去除整个 EQ，这些频段会改变结果。将它们设为平直并应用？</translation>
    </message>
    <message>
        <source>Sweep a channel to the end to fit its EQ.</source>
        <translation>完整扫频一个通道后即可拟合其 EQ。</translation>
    </message>
    <message>
        <source>CH%1 measured. Choose the target and the bands, then Fit.</source>
        <translation>CH%1 已测量。请选择目标和频段数，然后拟合。</translation>
    </message>
    <message>
        <source>Deviation from the target: %1 dB RMS as measured, %2 dB RMS predicted with %3 band(s).</source>
        <translation>与目标的偏差：测量值 %1 dB RMS，使用 %3 个频段预计 %2 dB RMS。</translation>
    </message>
    <message>
        <source>Microphone positions: %1 of %2</source>
        <translation>麦克风位置：%1 / %2</translation>
    </message>
    <message>
        <source>The bands go to CH%1 only, also when it is linked.</source>
        <translation>频段只写入 CH%1，即使它已联动。</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>目标</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>平直</translation>
    </message>
    <message>
        <source>Car</source>
        <translation>汽车</translation>
    </message>
    <message>
        <source>From file ...</source>
        <translation>从文件 ...</translation>
    </message>
    <message>
        <source>Bands</source>
        <translation>频段数</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>范围</translation>
    </message>
    <message>
        <source>Add position</source>
        <translation>添加位置</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>拟合</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Undo auto EQ</source>
        <translation>撤销自动 EQ</translation>
    </message>
    <message>
        <source>Export measurement ...</source>
        <translation>导出测量 ...</translation>
    </message>
</context>
<context>
    <name>AutoEqSession</name>
    <message>
        <source>Fit the bands first.</source>
        <translation>请先拟合频段。</translation>
    </message>
    <message>
        <source>The graphic EQ keeps every band at its fixed frequency. Choose the parametric EQ to apply fitted bands.</source>
        <translation>图示 EQ 的每个频段固定在其频率上。请选择参数 EQ 以应用拟合的频段。</translation>
    </message>
    <message>
        <source>The EQ of CH%1 is bypassed. Switch its bypass off to apply the bands.</source>
        <translation>CH%1 的 EQ 已旁通。请关闭旁通以应用频段。</translation>
    </message>
    <message>
        <source>CH%1 frequency sweep, microphone positions averaged: %2</source>
        <translation>CH%1 扫频，已平均的麦克风位置：%2</translation>
    </message>
    <message>
        <source>auto EQ</source>
        <translation>自动 EQ</translation>
    </message>
</context>
<context>
    <name>CarPlanDialog</name>
    <message>
        <source>Which output drives which speaker. Right-click a channel box to choose its speaker.</source>
        <translation>每个输出通道驱动哪个扬声器。在通道框上单击右键可选择其扬声器。</translation>
    </message>
    <message>
        <source>Car plan</source>
        <translation>车内布局</translation>
    </message>
</context>
<context>
    <name>ChnTypeCfgMenu</name>
    <message>
        <source>NOTUSED</source>
        <translation>未使用</translation>
    </message>
    <message>
        <source>FL FULL</source>
        <translation>左前全频</translation>
    </message>
    <message>
        <source>FR FULL</source>
        <translation>右前全频</translation>
    </message>
    <message>
        <source>FL TW</source>
        <translation>左前高音</translation>
    </message>
    <message>
        <source>FR TW</source>
        <translation>右前高音</translation>
    </message>
    <message>
        <source>FL MR</source>
        <translation>左前中音</translation>
    </message>
    <message>
        <source>FR MR</source>
        <translation>右前中音</translation>
    </message>
    <message>
        <source>FL WF</source>
        <translation>左前低音</translation>
    </message>
    <message>
        <source>FR WF</source>
        <translation>右前低音</translation>
    </message>
    <message>
        <source>CENTER1</source>
        <translation>中置1</translation>
    </message>
    <message>
        <source>CENTER2</source>
        <translation>中置2</translation>
    </message>
    <message>
        <source>RL TW</source>
        <translation>左后高音</translation>
    </message>
    <message>
        <source>RR TW</source>
        <translation>右后高音</translation>
    </message>
    <message>
        <source>RL MR</source>
        <translation>左后中音</translation>
    </message>
    <message>
        <source>RR MR</source>
        <translation>右后中音</translation>
    </message>
    <message>
        <source>RL FULL</source>
        <translation>左后全频</translation>
    </message>
    <message>
        <source>RR FULL</source>
        <translation>右后全频</translation>
    </message>
    <message>
        <source>RL WF</source>
        <translation>左后低音</translation>
    </message>
    <message>
        <source>RR WF</source>
        <translation>右后低音</translation>
    </message>
    <message>
        <source>SUB1</source>
        <translation>超低音1</translation>
    </message>
    <message>
        <source>SUB2</source>
        <translation>超低音2</translation>
    </message>
    <message>
        <source>BP %1 - %2</source>
        <translation>带通 %1 - %2</translation>
    </message>
    <message>
        <source>HP %1</source>
        <translation>高通 %1</translation>
    </message>
    <message>
        <source>LP %1</source>
        <translation>低通 %1</translation>
    </message>
    <message>
        <source>full range</source>
        <translation>全频</translation>
    </message>
</context>
<context>
    <name>CrossOverBox</name>
    <message>
        <source>BUTTERWOTH</source>
        <translation>巴特沃斯</translation>
    </message>
    <message>
        <source>BESSEL</source>
        <translation>贝塞尔</translation>
    </message>
    <message>
        <source>LINKWITZ</source>
        <translation>林克维茨</translation>
    </message>
</context>
<context>
    <name>CrossOverBox_Style20</name>
    <message>
        <source>HP</source>
        <translation>高通</translation>
    </message>
    <message>
        <source>LP</source>
        <translation>低通</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>BP</source>
        <translation>带通</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>框架</translation>
    </message>
    <message>
        <source>Crossover</source>
        <translation>分频</translation>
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
    <message>
        <source>Frequency sweep failed!</source>
        <translation>扫频失败！</translation>
    </message>
    <message>
        <source>Frequency sweep in progress ... %1%</source>
        <translation>正在进行扫频 ... %1%</translation>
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
    <name>DelayGroup</name>
    <message>
        <source> GP 0%1</source>
        <translation> 组 0%1</translation>
    </message>
</context>
<context>
    <name>DelayPanel</name>
    <message>
        <source>Distances...</source>
        <translation>距离...</translation>
    </message>
    <message>
        <source>Type each speaker&apos;s distance from the listening position to have delays proposed</source>
        <translation>输入每个扬声器到聆听位置的距离，以获得建议的延时</translation>
    </message>
    <message>
        <source>Speaker distances</source>
        <translation>扬声器距离</translation>
    </message>
</context>
<context>
    <name>DelaySlider</name>
    <message>
        <source>DELAY</source>
        <translation>延时</translation>
    </message>
</context>
<context>
    <name>DelaySpinBox</name>
    <message>
        <source>MS</source>
        <translation>毫秒</translation>
    </message>
</context>
<context>
    <name>DevSourceSelector</name>
    <message>
        <source>HIGH-IN</source>
        <translation>高电平</translation>
    </message>
    <message>
        <source>LOW-IN</source>
        <translation>低电平</translation>
    </message>
    <message>
        <source>AUX</source>
        <translation>AUX</translation>
    </message>
    <message>
        <source>BT</source>
        <translation>蓝牙</translation>
    </message>
    <message>
        <source>SPDIF</source>
        <translation>SPDIF</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>DSD</source>
        <translation>DSD</translation>
    </message>
</context>
<context>
    <name>EQDisplayPanel</name>
    <message>
        <source>HPF</source>
        <translation>高通</translation>
    </message>
    <message>
        <source>LPF</source>
        <translation>低通</translation>
    </message>
    <message>
        <source>F: %1</source>
        <translation>频率: %1</translation>
    </message>
    <message>
        <source>G:</source>
        <translation>增益:</translation>
    </message>
    <message>
        <source>Q:</source>
        <translation>Q:</translation>
    </message>
    <message>
        <source>Simple</source>
        <translation>简易</translation>
    </message>
    <message>
        <source>Draw each filter as a simple shape of its settings</source>
        <translation>按各滤波器的设置绘制简易形状</translation>
    </message>
    <message>
        <source>Calculated</source>
        <translation>计算</translation>
    </message>
    <message>
        <source>Draw the response the filters give</source>
        <translation>绘制滤波器实际产生的响应</translation>
    </message>
</context>
<context>
    <name>EQSlider</name>
    <message>
        <source>PEAK</source>
        <translation>峰值</translation>
    </message>
    <message>
        <source>APF1</source>
        <translation>全通1</translation>
    </message>
    <message>
        <source>APF2</source>
        <translation>全通2</translation>
    </message>
    <message>
        <source>Band %1 on/off</source>
        <translation>频段 %1 开关</translation>
    </message>
</context>
<context>
    <name>EQWaveControler</name>
    <message>
        <source>Frame</source>
        <translation>框架</translation>
    </message>
    <message>
        <source>CH%1</source>
        <translation>CH%1</translation>
    </message>
    <message>
        <source>PEQ</source>
        <translation>参量EQ</translation>
    </message>
    <message>
        <source>GEQ</source>
        <translation>图示EQ</translation>
    </message>
    <message>
        <source>Bypass</source>
        <translation>直通</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>复位</translation>
    </message>
    <message>
        <source>Reset all EQ bands of the edited channels to their defaults?</source>
        <translation>将正在编辑的通道的所有EQ频段恢复为默认值吗？</translation>
    </message>
</context>
<context>
    <name>EQdBRule</name>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Freq</source>
        <translation>频率</translation>
    </message>
</context>
<context>
    <name>EditHistory</name>
    <message>
        <source>scene file read</source>
        <translation>读取场景文件</translation>
    </message>
    <message>
        <source>scene %1 read</source>
        <translation>读取场景 %1</translation>
    </message>
</context>
<context>
    <name>EqFilterFiles</name>
    <message>
        <source>Filter text (*.txt);;All files (*)</source>
        <translation>滤波器文本 (*.txt);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Nothing was imported:</source>
        <translation>未导入任何内容：</translation>
    </message>
    <message>
        <source>... and %1 more lines that cannot be used.</source>
        <translation>……另有 %1 行无法使用。</translation>
    </message>
    <message>
        <source>Select a filter file to import ...</source>
        <translation>选择要导入的滤波器文件 ...</translation>
    </message>
    <message>
        <source>Select the channel whose EQ to export.</source>
        <translation>请选择要导出其 EQ 的通道。</translation>
    </message>
    <message>
        <source>Select a file to save the EQ filters ...</source>
        <translation>选择保存 EQ 滤波器的文件 ...</translation>
    </message>
    <message>
        <source>%1 is too large to be a filter text.</source>
        <translation>%1 太大，不是滤波器文本。</translation>
    </message>
    <message>
        <source>%1 filters imported into %2; the other bands are flat.</source>
        <translation>已将 %1 个滤波器导入 %2；其余频段已设为平直。</translation>
    </message>
    <message>
        <source>Channel gain set to the preamp: %1 dB.</source>
        <translation>通道增益已设为前级增益：%1 dB。</translation>
    </message>
    <message>
        <source>The EQ of CH%1 is bypassed. Switch its bypass off to export its filters.</source>
        <translation>CH%1 的 EQ 已旁通。请关闭旁通后再导出其滤波器。</translation>
    </message>
    <message>
        <source>The EQ of CH%1 is flat: there are no filters to export.</source>
        <translation>CH%1 的 EQ 为平直：没有可导出的滤波器。</translation>
    </message>
</context>
<context>
    <name>EqFilterImport</name>
    <message>
        <source>Select a channel first: the filters go to the EQ of the selected channel.</source>
        <translation>请先选择通道：滤波器将导入所选通道的 EQ。</translation>
    </message>
    <message>
        <source>The graphic EQ keeps every band at its fixed frequency, so filters with frequencies of their own cannot be imported. Choose the parametric EQ to import filters.</source>
        <translation>图示 EQ 的每个频段频率固定，无法导入自带频率的滤波器。请选择参量 EQ 后再导入滤波器。</translation>
    </message>
    <message>
        <source>The EQ of CH%1 is bypassed. Switch its bypass off to import filters.</source>
        <translation>CH%1 的 EQ 已旁通。请关闭旁通后再导入滤波器。</translation>
    </message>
    <message>
        <source>EQ filter import</source>
        <translation>导入 EQ 滤波器</translation>
    </message>
</context>
<context>
    <name>EqFilterText</name>
    <message>
        <source>&quot;%1&quot; has no value</source>
        <translation>“%1”没有数值</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has a decimal comma; write it with a decimal point: %2</source>
        <translation>“%1”使用了小数逗号；请改用小数点：%2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number</source>
        <translation>“%1”不是数字</translation>
    </message>
    <message>
        <source>%1 %2%3 is outside %4..%5%3</source>
        <translation>%1 %2%3 超出范围 %4..%5%3</translation>
    </message>
    <message>
        <source>expected ON or OFF, found &quot;%1&quot;</source>
        <translation>应为 ON 或 OFF，实际为“%1”</translation>
    </message>
    <message>
        <source>unknown filter type &quot;%1&quot;</source>
        <translation>未知的滤波器类型“%1”</translation>
    </message>
    <message>
        <source>shelf filter &quot;%1&quot;: the bands are peaking or all-pass filters and cannot shelve</source>
        <translation>搁架滤波器“%1”：各频段为峰值或全通滤波器，无法实现搁架</translation>
    </message>
    <message>
        <source>pass filter &quot;%1&quot;: the bands are peaking or all-pass filters; high- and low-pass belong to the crossover</source>
        <translation>通带滤波器“%1”：各频段为峰值或全通滤波器；高通和低通属于分频器</translation>
    </message>
    <message>
        <source>notch filter &quot;%1&quot;: the bands are peaking or all-pass filters</source>
        <translation>陷波滤波器“%1”：各频段为峰值或全通滤波器</translation>
    </message>
    <message>
        <source>unexpected &quot;%1&quot;</source>
        <translation>意外的“%1”</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is given twice</source>
        <translation>“%1”出现了两次</translation>
    </message>
    <message>
        <source>the filter has no frequency (Fc)</source>
        <translation>滤波器缺少频率 (Fc)</translation>
    </message>
    <message>
        <source>the filter has no gain</source>
        <translation>滤波器缺少增益</translation>
    </message>
    <message>
        <source>the filter has no Q</source>
        <translation>滤波器缺少 Q 值</translation>
    </message>
    <message>
        <source>frequency</source>
        <translation>频率</translation>
    </message>
    <message>
        <source>gain</source>
        <translation>增益</translation>
    </message>
    <message>
        <source>Q</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>Preamp</source>
        <translation>前级增益</translation>
    </message>
    <message>
        <source>a second preamp line</source>
        <translation>重复的前级增益行</translation>
    </message>
    <message>
        <source>preamp</source>
        <translation>前级增益</translation>
    </message>
    <message>
        <source>The file holds %1 filters, but a channel has only %2 bands.</source>
        <translation>文件包含 %1 个滤波器，但一个通道只有 %2 个频段。</translation>
    </message>
    <message>
        <source>The file holds no filters.</source>
        <translation>文件中没有滤波器。</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>第 %1 行：%2</translation>
    </message>
</context>
<context>
    <name>FrequencyConfigBox</name>
    <message>
        <source>LP Freq</source>
        <translation>低通频率</translation>
    </message>
    <message>
        <source>HP Freq</source>
        <translation>高通频率</translation>
    </message>
</context>
<context>
    <name>FrequencyConfigBox_Style20</name>
    <message>
        <source>Frame</source>
        <translation>框架</translation>
    </message>
    <message>
        <source>HZ</source>
        <translation>赫兹</translation>
    </message>
    <message>
        <source>Slope</source>
        <translation>斜率</translation>
    </message>
    <message>
        <source>dB/oct</source>
        <translation>dB/倍频程</translation>
    </message>
    <message>
        <source>Freq</source>
        <translation>频率</translation>
    </message>
</context>
<context>
    <name>FrequencyScanBox</name>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
</context>
<context>
    <name>FrequencyScanPanel</name>
    <message>
        <source>The frequency sweep could not be started.</source>
        <translation>无法开始扫频。</translation>
    </message>
    <message>
        <source>Sweep a channel to the end first: the automatic EQ fits its measurement.</source>
        <translation>请先完整扫频一个通道：自动 EQ 会拟合其测量结果。</translation>
    </message>
    <message>
        <source>Auto EQ</source>
        <translation>自动 EQ</translation>
    </message>
</context>
<context>
    <name>GainConfigBox</name>
    <message>
        <source>%1 mute</source>
        <translation>%1 静音</translation>
    </message>
    <message>
        <source>%1 phase</source>
        <translation>%1 相位</translation>
    </message>
    <message>
        <source>Link %1 and %2</source>
        <translation>联动 %1 和 %2</translation>
    </message>
</context>
<context>
    <name>GainConfigPanel_Style20</name>
    <message>
        <source>Frame</source>
        <translation>框架</translation>
    </message>
    <message>
        <source>PHASE</source>
        <translation>相位</translation>
    </message>
    <message>
        <source>MUTE</source>
        <translation>静音</translation>
    </message>
</context>
<context>
    <name>HomePage_Style20</name>
    <message>
        <source>Frame</source>
        <translation>框架</translation>
    </message>
</context>
<context>
    <name>InputCfgBox</name>
    <message>
        <source>Frame</source>
        <translation>框架</translation>
    </message>
    <message>
        <source>Input %1 is not mixed into %2: switch it on with the button at the top left to set its gain</source>
        <translation>输入 %1 未混入 %2：按左上角的按钮打开后即可设置增益</translation>
    </message>
    <message>
        <source>Input %1 to %2</source>
        <translation>输入 %1 到 %2</translation>
    </message>
    <message>
        <source>%1 mix switch</source>
        <translation>%1 混音开关</translation>
    </message>
    <message>
        <source>Mix input %1 into %2</source>
        <translation>将输入 %1 混入 %2</translation>
    </message>
    <message>
        <source>%1 gain</source>
        <translation>%1 增益</translation>
    </message>
    <message>
        <source>%1 gain slider</source>
        <translation>%1 增益滑块</translation>
    </message>
</context>
<context>
    <name>InputCfgTitle</name>
    <message>
        <source>HIGH IN</source>
        <translation>高电平</translation>
    </message>
    <message>
        <source>AUX</source>
        <translation>AUX</translation>
    </message>
    <message>
        <source>LOW IN</source>
        <translation>低电平</translation>
    </message>
    <message>
        <source>BT IN</source>
        <translation>蓝牙输入</translation>
    </message>
    <message>
        <source>SPDIF IN</source>
        <translation>SPDIF输入</translation>
    </message>
    <message>
        <source>USB IN</source>
        <translation>USB输入</translation>
    </message>
    <message>
        <source>DSD IN</source>
        <translation>DSD输入</translation>
    </message>
    <message>
        <source>L</source>
        <translation>左</translation>
    </message>
    <message>
        <source>R</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Relay</source>
        <translation>继电器</translation>
    </message>
    <message>
        <source>Relay of input %1: on when checked</source>
        <translation>输入 %1 的继电器：按下为开</translation>
    </message>
    <message>
        <source>Input %1 relay</source>
        <translation>输入 %1 继电器</translation>
    </message>
</context>
<context>
    <name>LocalisedFileModel</name>
    <message>
        <source>Scene file</source>
        <translation>场景文件</translation>
    </message>
    <message>
        <source>Firmware image</source>
        <translation>固件文件</translation>
    </message>
    <message>
        <source>Text file</source>
        <translation>文本文件</translation>
    </message>
    <message>
        <source>Frequency response</source>
        <translation>频率响应文件</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>%1 file</source>
        <translation>%1 文件</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Equipment mismatch</source>
        <translation>设备不匹配</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
</context>
<context>
    <name>MicConfPanel</name>
    <message>
        <source>Mic Volume</source>
        <translation>麦克风音量</translation>
    </message>
    <message>
        <source>Echo Volume</source>
        <translation>混响音量</translation>
    </message>
    <message>
        <source>Terble Volume</source>
        <translation>高音音量</translation>
    </message>
    <message>
        <source>Bass Volume</source>
        <translation>低音音量</translation>
    </message>
    <message>
        <source>dB</source>
        <translation>dB</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>静音</translation>
    </message>
</context>
<context>
    <name>MicEQPanel</name>
    <message>
        <source>70Hz</source>
        <translation>70Hz</translation>
    </message>
    <message>
        <source>100Hz</source>
        <translation>100Hz</translation>
    </message>
    <message>
        <source>600Hz</source>
        <translation>600Hz</translation>
    </message>
    <message>
        <source>1000Hz</source>
        <translation>1000Hz</translation>
    </message>
    <message>
        <source>8000Hz</source>
        <translation>8000Hz</translation>
    </message>
    <message>
        <source>FREQ</source>
        <translation>频率</translation>
    </message>
    <message>
        <source>GAIN</source>
        <translation>增益</translation>
    </message>
    <message>
        <source>QS</source>
        <translation>Q值</translation>
    </message>
    <message>
        <source>MIC EQ</source>
        <translation>麦克风均衡</translation>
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
<context>
    <name>OutputChnBtn</name>
    <message>
        <source>CH.</source>
        <translation>通道</translation>
    </message>
</context>
<context>
    <name>OutputConfigBox</name>
    <message>
        <source>SW CONTROL</source>
        <translation>超低音控制</translation>
    </message>
    <message>
        <source>NOTUSED</source>
        <translation>未使用</translation>
    </message>
    <message>
        <source>FL FULL</source>
        <translation>左前全频</translation>
    </message>
    <message>
        <source>FR FULL</source>
        <translation>右前全频</translation>
    </message>
    <message>
        <source>FL TW</source>
        <translation>左前高音</translation>
    </message>
    <message>
        <source>FR TW</source>
        <translation>右前高音</translation>
    </message>
    <message>
        <source>FL MR</source>
        <translation>左前中音</translation>
    </message>
    <message>
        <source>FR MR</source>
        <translation>右前中音</translation>
    </message>
    <message>
        <source>FL WF</source>
        <translation>左前低音</translation>
    </message>
    <message>
        <source>FR WF</source>
        <translation>右前低音</translation>
    </message>
    <message>
        <source>CENTER2</source>
        <translation>中置2</translation>
    </message>
    <message>
        <source>CENTER1</source>
        <translation>中置1</translation>
    </message>
    <message>
        <source>RL TW</source>
        <translation>左后高音</translation>
    </message>
    <message>
        <source>RR TW</source>
        <translation>右后高音</translation>
    </message>
    <message>
        <source>RL MR</source>
        <translation>左后中音</translation>
    </message>
    <message>
        <source>RR MR</source>
        <translation>右后中音</translation>
    </message>
    <message>
        <source>RL WF</source>
        <translation>左后低音</translation>
    </message>
    <message>
        <source>RR WF</source>
        <translation>右后低音</translation>
    </message>
    <message>
        <source>SUB1</source>
        <translation>超低音1</translation>
    </message>
    <message>
        <source>SUB2</source>
        <translation>超低音2</translation>
    </message>
    <message>
        <source>RL FULL</source>
        <translation>左后全频</translation>
    </message>
    <message>
        <source>RR FULL</source>
        <translation>右后全频</translation>
    </message>
    <message>
        <source>%1 drives %2. Right-click to choose the speaker.</source>
        <translation>%1 驱动%2。单击右键可选择扬声器。</translation>
    </message>
    <message>
        <source>Car plan...</source>
        <translation>车内布局...</translation>
    </message>
</context>
<context>
    <name>PhaseBtn</name>
    <message>
        <source>PHASE</source>
        <translation>相位</translation>
    </message>
    <message>
        <source>%1 phase 180°</source>
        <translation>%1 相位 180°</translation>
    </message>
    <message>
        <source>%1 phase 0°</source>
        <translation>%1 相位 0°</translation>
    </message>
</context>
<context>
    <name>ProtectionMenu</name>
    <message>
        <source>Speaker Protection</source>
        <translation>扬声器保护</translation>
    </message>
    <message>
        <source>Tweeter High-Pass At Least</source>
        <translation>高音高通下限</translation>
    </message>
    <message>
        <source>Mute Output During Large Changes</source>
        <translation>大量更改时静音输出</translation>
    </message>
</context>
<context>
    <name>QuietBulkChange</name>
    <message>
        <source>Output muted while settings change ...</source>
        <translation>设置更改期间输出已静音 ...</translation>
    </message>
    <message>
        <source>Output muted while settings were changing; the change did not finish. Check the amplifier and unmute.</source>
        <translation>设置更改期间输出已静音；更改未完成。请检查功放后取消静音。</translation>
    </message>
</context>
<context>
    <name>ReadWriteOptionBox</name>
    <message>
        <source>POS</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>写入</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>读取</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Dsp disconnect</source>
        <translation>DSP 未连接</translation>
    </message>
    <message>
        <source>Save scene %1?</source>
        <translation>保存场景 %1？</translation>
    </message>
    <message>
        <source>Failed to save current configuration !</source>
        <translation>保存当前配置失败！</translation>
    </message>
    <message>
        <source>Saving ... %1%</source>
        <translation>正在保存 ... %1%</translation>
    </message>
    <message>
        <source>Read scene %1?</source>
        <translation>读取场景 %1？</translation>
    </message>
    <message>
        <source>Failed to read scene %1 !</source>
        <translation>读取场景 %1 失败！</translation>
    </message>
    <message>
        <source>Loading ...</source>
        <translation>正在加载 ...</translation>
    </message>
    <message>
        <source>Delete scene %1?</source>
        <translation>删除场景 %1？</translation>
    </message>
    <message>
        <source>Delete sence %1 ...</source>
        <translation>正在删除场景 %1 ...</translation>
    </message>
    <message>
        <source>Delete sence %1 successfully !</source>
        <translation>删除场景 %1 成功！</translation>
    </message>
    <message>
        <source>Delete sence %1 failed !</source>
        <translation>删除场景 %1 失败！</translation>
    </message>
    <message>
        <source>Scene slot %1</source>
        <translation>场景位置 %1</translation>
    </message>
    <message>
        <source>Save slot %1 first</source>
        <translation>请先保存位置 %1</translation>
    </message>
    <message>
        <source>Slot %1 holds no scene</source>
        <translation>位置 %1 没有场景</translation>
    </message>
    <message>
        <source>The only scene cannot be deleted</source>
        <translation>唯一的场景不能删除</translation>
    </message>
</context>
<context>
    <name>ResponseCurve</name>
    <message>
        <source>not a pair of numbers &quot;frequency dB&quot;</source>
        <translation>不是一对数字“频率 dB”</translation>
    </message>
    <message>
        <source>the frequency is not above 0 Hz</source>
        <translation>频率不大于 0 Hz</translation>
    </message>
    <message>
        <source>The file holds no &quot;frequency dB&quot; pairs.</source>
        <translation>文件中没有“频率 dB”数对。</translation>
    </message>
</context>
<context>
    <name>SceneFileOperations</name>
    <message>
        <source>Refresh parameter failed !</source>
        <translation>刷新参数失败！</translation>
    </message>
    <message>
        <source>Refresh parameter ...</source>
        <translation>正在刷新参数 ...</translation>
    </message>
    <message>
        <source>Dsp disconnect</source>
        <translation>DSP 未连接</translation>
    </message>
    <message>
        <source>Load default scene %1 failed !</source>
        <translation>加载默认场景 %1 失败！</translation>
    </message>
    <message>
        <source>Loading default scene ...</source>
        <translation>正在加载默认场景 ...</translation>
    </message>
    <message>
        <source>Select a scene ...</source>
        <translation>选择场景 ...</translation>
    </message>
    <message>
        <source>Save scene %1 as default successful !</source>
        <translation>已将场景 %1 设为默认场景！</translation>
    </message>
    <message>
        <source>Failed to save scene %1 as default !</source>
        <translation>将场景 %1 设为默认场景失败！</translation>
    </message>
    <message>
        <source>Deleting default scene ...</source>
        <translation>正在删除默认场景 ...</translation>
    </message>
    <message>
        <source>Delete default sence successfully !</source>
        <translation>删除默认场景成功！</translation>
    </message>
    <message>
        <source>Delete default sence failed !</source>
        <translation>删除默认场景失败！</translation>
    </message>
    <message>
        <source>Select a file to save scene ...</source>
        <translation>选择保存场景的文件 ...</translation>
    </message>
    <message>
        <source>Reading scene %1 from device ...</source>
        <translation>正在从设备读取场景 %1 ...</translation>
    </message>
    <message>
        <source>Write scene %1 to file ...</source>
        <translation>正在将场景 %1 写入文件 ...</translation>
    </message>
    <message>
        <source>Write scene %1 to file successful !</source>
        <translation>场景 %1 已写入文件！</translation>
    </message>
    <message>
        <source>Write scene %1 to file failed !</source>
        <translation>场景 %1 写入文件失败！</translation>
    </message>
    <message>
        <source>Writing current scene configuration to file...</source>
        <translation>正在将当前场景配置写入文件...</translation>
    </message>
    <message>
        <source>Save the current scene configuration to the file successfully!</source>
        <translation>当前场景配置已保存到文件！</translation>
    </message>
    <message>
        <source>Save the current scene configuration to the file failed!</source>
        <translation>当前场景配置保存到文件失败！</translation>
    </message>
    <message>
        <source>Select a scene file to import ...</source>
        <translation>选择要导入的场景文件 ...</translation>
    </message>
    <message>
        <source>The selected file is invalid!</source>
        <translation>所选文件无效！</translation>
    </message>
    <message>
        <source>Importing scene file ...</source>
        <translation>正在导入场景文件 ...</translation>
    </message>
    <message>
        <source>Scene file imported successfully!</source>
        <translation>场景文件导入成功！</translation>
    </message>
    <message>
        <source>Import to scene ...</source>
        <translation>导入到场景 ...</translation>
    </message>
    <message>
        <source>Select scene file ...</source>
        <translation>选择场景文件 ...</translation>
    </message>
    <message>
        <source>The scene file was saved for a model with other input or output counts than the connected amplifier. Import it anyway?</source>
        <translation>该场景文件保存自输入或输出通道数与当前连接的功放不同的型号。仍要导入吗？</translation>
    </message>
    <message>
        <source>Write data to scene %1 ...</source>
        <translation>正在写入场景 %1 ...</translation>
    </message>
    <message>
        <source>Write data to scene %1 success !</source>
        <translation>写入场景 %1 成功！</translation>
    </message>
    <message>
        <source>Write data to scene %1 failed !</source>
        <translation>写入场景 %1 失败！</translation>
    </message>
    <message>
        <source>No valid scene !</source>
        <translation>没有有效的场景！</translation>
    </message>
    <message>
        <source>Select a directory to save scene ...</source>
        <translation>选择保存场景的目录 ...</translation>
    </message>
    <message>
        <source>Scene files of the same names in this directory will be replaced. Do you want to continue?</source>
        <translation>该目录中同名的场景文件将被替换。是否继续？</translation>
    </message>
    <message>
        <source>Read scene %1 ...</source>
        <translation>正在读取场景 %1 ...</translation>
    </message>
    <message>
        <source>Read scene %1 failed !</source>
        <translation>读取场景 %1 失败！</translation>
    </message>
    <message>
        <source>Export scene finished !</source>
        <translation>场景导出完成！</translation>
    </message>
    <message>
        <source>Export scene finished, scene %1 failed !</source>
        <translation>场景导出完成，场景 %1 失败！</translation>
    </message>
    <message>
        <source>Select scene files ...</source>
        <translation>选择场景文件 ...</translation>
    </message>
    <message>
        <source>Some scene files were saved for a model with other input or output counts than the connected amplifier. Import them anyway?</source>
        <translation>部分场景文件保存自输入或输出通道数与当前连接的功放不同的型号。仍要导入吗？</translation>
    </message>
    <message>
        <source>Import scene finished !</source>
        <translation>场景导入完成！</translation>
    </message>
    <message>
        <source>Import scene finished, scene %1 failed !</source>
        <translation>场景导入完成，场景 %1 失败！</translation>
    </message>
</context>
<context>
    <name>SceneFileSelctor</name>
    <message>
        <source>Select scene files ...</source>
        <translation>选择场景文件 ...</translation>
    </message>
    <message>
        <source>Select scene file ...</source>
        <translation>选择场景文件 ...</translation>
    </message>
    <message>
        <source>Invalid scene file !</source>
        <translation>无效的场景文件！</translation>
    </message>
    <message>
        <source>Select sence files ...</source>
        <translation>选择场景文件 ...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>POS%1</source>
        <translation>位置%1</translation>
    </message>
    <message>
        <source>Look up ...</source>
        <translation>浏览 ...</translation>
    </message>
</context>
<context>
    <name>SceneSelector</name>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Scene %1</source>
        <translation>场景 %1</translation>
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
<context>
    <name>SceneValueCheck</name>
    <message>
        <source>gain</source>
        <translation>增益</translation>
    </message>
    <message>
        <source>delay</source>
        <translation>延时</translation>
    </message>
    <message>
        <source>phase</source>
        <translation>相位</translation>
    </message>
    <message>
        <source>switch</source>
        <translation>开关</translation>
    </message>
    <message>
        <source>EQ bypass</source>
        <translation>EQ 旁通</translation>
    </message>
    <message>
        <source>speaker type</source>
        <translation>喇叭类型</translation>
    </message>
    <message>
        <source>mix %1 input %2 gain</source>
        <translation>混音 %1 输入 %2 增益</translation>
    </message>
    <message>
        <source>mix %1 input %2 switch</source>
        <translation>混音 %1 输入 %2 开关</translation>
    </message>
    <message>
        <source>stereo mix %1 input %2 gain</source>
        <translation>立体声混音 %1 输入 %2 增益</translation>
    </message>
    <message>
        <source>stereo mix %1 input %2 switch</source>
        <translation>立体声混音 %1 输入 %2 开关</translation>
    </message>
    <message>
        <source>EQ band %1 switch</source>
        <translation>EQ 频段 %1 开关</translation>
    </message>
    <message>
        <source>EQ band %1 frequency</source>
        <translation>EQ 频段 %1 频率</translation>
    </message>
    <message>
        <source>EQ band %1 gain</source>
        <translation>EQ 频段 %1 增益</translation>
    </message>
    <message>
        <source>EQ band %1 Q</source>
        <translation>EQ 频段 %1 Q 值</translation>
    </message>
    <message>
        <source>EQ band %1 type</source>
        <translation>EQ 频段 %1 类型</translation>
    </message>
    <message>
        <source>high-pass slope</source>
        <translation>高通斜率</translation>
    </message>
    <message>
        <source>high-pass frequency</source>
        <translation>高通频率</translation>
    </message>
    <message>
        <source>high-pass gain</source>
        <translation>高通增益</translation>
    </message>
    <message>
        <source>high-pass Q</source>
        <translation>高通 Q 值</translation>
    </message>
    <message>
        <source>high-pass type</source>
        <translation>高通类型</translation>
    </message>
    <message>
        <source>low-pass slope</source>
        <translation>低通斜率</translation>
    </message>
    <message>
        <source>low-pass frequency</source>
        <translation>低通频率</translation>
    </message>
    <message>
        <source>low-pass gain</source>
        <translation>低通增益</translation>
    </message>
    <message>
        <source>low-pass Q</source>
        <translation>低通 Q 值</translation>
    </message>
    <message>
        <source>low-pass type</source>
        <translation>低通类型</translation>
    </message>
    <message>
        <source>any number</source>
        <translation>任意数值</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 至 %2</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 或 %2</translation>
    </message>
    <message>
        <source>CH%1 %2 is %3, allowed: %4.</source>
        <translation>CH%1 %2 为 %3，允许范围：%4。</translation>
    </message>
</context>
<context>
    <name>SpeakerDistanceDialog</name>
    <message>
        <source>Distance of each speaker from the listening position, in centimetres (0: not measured). The program keeps them for this model.</source>
        <translation>每个扬声器到聆听位置的距离，单位为厘米（0：未测量）。程序会为此型号保存这些距离。</translation>
    </message>
    <message>
        <source> cm</source>
        <translation> 厘米</translation>
    </message>
    <message>
        <source>Propose</source>
        <translation>建议</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>SpeakerStateBox</name>
    <message>
        <source>CH</source>
        <translation>CH</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>M</source>
        <translation>米</translation>
    </message>
    <message>
        <source>N</source>
        <translation>正</translation>
    </message>
    <message>
        <source>R</source>
        <translation>反</translation>
    </message>
    <message>
        <source>No usable distance was measured for this speaker.</source>
        <translation>未测得此扬声器的有效距离。</translation>
    </message>
</context>
<context>
    <name>SpeakerTestBox</name>
    <message>
        <source>GAIN</source>
        <translation>增益</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Align</source>
        <translation>校准</translation>
    </message>
    <message>
        <source>Proposes delays and phases that align the speakers, from the distances of the last speaker test</source>
        <translation>根据上次扬声器测试的距离，建议使扬声器对齐的延时和相位</translation>
    </message>
    <message>
        <source>Speaker %1</source>
        <translation>扬声器 %1</translation>
    </message>
</context>
<context>
    <name>StartPanel</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>%1
IN: %2 Channels OUT: %3 Cannels
32Bit Resolution %4KHz samping</source>
        <translation>%1
输入: %2 通道 输出: %3 通道
32位分辨率 %4 kHz 采样</translation>
    </message>
    <message>
        <source>User guide (README)</source>
        <translation>用户指南 (README)</translation>
    </message>
</context>
<context>
    <name>SubMixPanel</name>
    <message>
        <source>OFF</source>
        <translation>关</translation>
    </message>
    <message>
        <source>30%</source>
        <translation>30%</translation>
    </message>
    <message>
        <source>50%</source>
        <translation>50%</translation>
    </message>
    <message>
        <source>80%</source>
        <translation>80%</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>MIX SOURCE</source>
        <translation>混音源</translation>
    </message>
</context>
<context>
    <name>TextFiles</name>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>无法读取 %1：%2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
</context>
<context>
    <name>TitleBar</name>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>主页</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>延时</translation>
    </message>
    <message>
        <source>Mic</source>
        <translation>麦克风</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>输入</translation>
    </message>
    <message>
        <source>RTA</source>
        <translation>RTA</translation>
    </message>
    <message>
        <source>Priority</source>
        <translation>优先级</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Firmware Upgrade</source>
        <translation>固件升级</translation>
    </message>
    <message>
        <source>Remote Firmware Upgrade</source>
        <translation>遥控器固件升级</translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>恢复出厂设置</translation>
    </message>
    <message>
        <source>Load Default Scene</source>
        <translation>加载默认场景</translation>
    </message>
    <message>
        <source>Save As Default Scene</source>
        <translation>保存为默认场景</translation>
    </message>
    <message>
        <source>Delete Default Scene</source>
        <translation>删除默认场景</translation>
    </message>
    <message>
        <source>Load Scene From File</source>
        <translation>从文件加载场景</translation>
    </message>
    <message>
        <source>Save Scene To File</source>
        <translation>保存场景到文件</translation>
    </message>
    <message>
        <source>Load Whole Scene</source>
        <translation>加载全部场景</translation>
    </message>
    <message>
        <source>Save Whole Scene</source>
        <translation>保存全部场景</translation>
    </message>
    <message>
        <source>Remout</source>
        <translation>遥控时间</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>DEVICE CONNECTED</source>
        <translation>设备已连接</translation>
    </message>
    <message>
        <source>DEVICE DISCONNECTED</source>
        <translation>设备未连接</translation>
    </message>
    <message>
        <source>HIGH-IN</source>
        <translation>高电平输入</translation>
    </message>
    <message>
        <source>AUX</source>
        <translation>AUX</translation>
    </message>
    <message>
        <source>LOW-IN</source>
        <translation>低电平输入</translation>
    </message>
    <message>
        <source>SPDIF</source>
        <translation>SPDIF</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>DSD</source>
        <translation>DSD</translation>
    </message>
    <message>
        <source>Import EQ filters...</source>
        <translation>导入 EQ 滤波器...</translation>
    </message>
    <message>
        <source>Export EQ filters...</source>
        <translation>导出 EQ 滤波器...</translation>
    </message>
</context>
<context>
    <name>TuningSlots</name>
    <message>
        <source>switch to %1</source>
        <translation>切换到 %1</translation>
    </message>
    <message>
        <source>%1: empty, press to store the present tuning</source>
        <translation>%1：空，按下保存当前调音</translation>
    </message>
    <message>
        <source>%1: stored %2, 1 value differs from live</source>
        <translation>%1：保存于 %2，与当前有 1 个值不同</translation>
    </message>
    <message>
        <source>%1: stored %2, %3 values differ from live</source>
        <translation>%1：保存于 %2，与当前有 %3 个值不同</translation>
    </message>
</context>
<context>
    <name>TuningValues</name>
    <message>
        <source>switch</source>
        <translation>开关</translation>
    </message>
    <message>
        <source>frequency</source>
        <translation>频率</translation>
    </message>
    <message>
        <source>gain</source>
        <translation>增益</translation>
    </message>
    <message>
        <source>Q</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>high-pass</source>
        <translation>高通</translation>
    </message>
    <message>
        <source>low-pass</source>
        <translation>低通</translation>
    </message>
    <message>
        <source>slope</source>
        <translation>斜率</translation>
    </message>
    <message>
        <source>band %1</source>
        <translation>频段 %1</translation>
    </message>
    <message>
        <source>mix input %1</source>
        <translation>混音输入 %1</translation>
    </message>
    <message>
        <source>delay</source>
        <translation>延时</translation>
    </message>
    <message>
        <source>phase</source>
        <translation>相位</translation>
    </message>
    <message>
        <source>EQ bypass</source>
        <translation>EQ 旁通</translation>
    </message>
    <message>
        <source>speaker type</source>
        <translation>喇叭类型</translation>
    </message>
    <message>
        <source>input volume</source>
        <translation>输入音量</translation>
    </message>
    <message>
        <source>output volume</source>
        <translation>输出音量</translation>
    </message>
    <message>
        <source>remote time</source>
        <translation>遥控时间</translation>
    </message>
    <message>
        <source>input priority</source>
        <translation>输入优先级</translation>
    </message>
    <message>
        <source>input source</source>
        <translation>输入源</translation>
    </message>
    <message>
        <source>relay %1</source>
        <translation>继电器 %1</translation>
    </message>
    <message>
        <source>microphone EQ band %1</source>
        <translation>麦克风 EQ 频段 %1</translation>
    </message>
    <message>
        <source>sub channel</source>
        <translation>低音通道</translation>
    </message>
    <message>
        <source>source</source>
        <translation>音源</translation>
    </message>
    <message>
        <source>microphone</source>
        <translation>麦克风</translation>
    </message>
    <message>
        <source>volume</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>echo</source>
        <translation>回声</translation>
    </message>
    <message>
        <source>treble</source>
        <translation>高音</translation>
    </message>
    <message>
        <source>bass</source>
        <translation>低音</translation>
    </message>
    <message>
        <source>%1 values</source>
        <translation>%1 个值</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1 channels</source>
        <translation>%1 个通道</translation>
    </message>
</context>
<context>
    <name>TweeterGuard</name>
    <message>
        <source>%1 drives a tweeter. A high-pass below %2 can destroy it. Continue?</source>
        <translation>%1 驱动高音扬声器。低于 %2 的高通可能损坏它。是否继续？</translation>
    </message>
    <message>
        <source>%1 drive tweeters. A high-pass below %2 can destroy them. Continue?</source>
        <translation>%1 驱动高音扬声器。低于 %2 的高通可能损坏它们。是否继续？</translation>
    </message>
</context>
<context>
    <name>UndoActions</name>
    <message>
        <source>Undo %1</source>
        <translation>撤销 %1</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>重做 %1</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>重做</translation>
    </message>
</context>
<context>
    <name>VolumeBox</name>
    <message>
        <source>IN VOL</source>
        <translation>主音量</translation>
    </message>
    <message>
        <source>OUT VOL</source>
        <translation>输出音量</translation>
    </message>
    <message>
        <source>%1 mute</source>
        <translation>%1 静音</translation>
    </message>
</context>
<context>
    <name>WaveControlBox</name>
    <message>
        <source>%1   %2dB</source>
        <translation>%1   %2dB</translation>
    </message>
    <message>
        <source>HOLD</source>
        <translation>保持</translation>
    </message>
    <message>
        <source>S%1</source>
        <translation>平均%1</translation>
    </message>
    <message>
        <source>EXIT</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>AUTO EQ</source>
        <translation>自动EQ</translation>
    </message>
</context>
<context>
    <name>WaveSwitchBox</name>
    <message>
        <source>Frame</source>
        <translation>框架</translation>
    </message>
    <message>
        <source>CH</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>DISPLAY</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>CH1</source>
        <translation>CH1</translation>
    </message>
    <message>
        <source>CH2</source>
        <translation>CH2</translation>
    </message>
    <message>
        <source>CH3</source>
        <translation>CH3</translation>
    </message>
    <message>
        <source>CH4</source>
        <translation>CH4</translation>
    </message>
    <message>
        <source>CH5</source>
        <translation>CH5</translation>
    </message>
    <message>
        <source>CH6</source>
        <translation>CH6</translation>
    </message>
    <message>
        <source>CH7</source>
        <translation>CH7</translation>
    </message>
    <message>
        <source>CH8</source>
        <translation>CH8</translation>
    </message>
    <message>
        <source>CH9</source>
        <translation>CH9</translation>
    </message>
    <message>
        <source>CH10</source>
        <translation>CH10</translation>
    </message>
    <message>
        <source>CH11</source>
        <translation>CH11</translation>
    </message>
    <message>
        <source>CH12</source>
        <translation>CH12</translation>
    </message>
</context>
<context>
    <name>WndTitleBar</name>
    <message>
        <source>Debug</source>
        <translation>调试</translation>
    </message>
    <message>
        <source>The scene has not been saved. If you exit, you will lose the current scene data. Do you want to exit?</source>
        <translation>场景尚未保存，退出将丢失当前场景数据。确定要退出吗？</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
</TS>

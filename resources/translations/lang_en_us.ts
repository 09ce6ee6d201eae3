<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CrossOverBox</name>
    <message>
        <source>BUTTERWOTH</source>
        <translation>BUTTERWORTH</translation>
    </message>
    <message>
        <source>Crossover</source>
        <translation>CROSSOVER</translation>
    </message>
</context>
<context>
    <name>CrossOverBox_Style20</name>
    <message>
        <source>Crossover</source>
        <translation>CROSSOVER</translation>
    </message>
</context>
<context>
    <name>DSPDevice</name>
    <message>
        <source>Prepare upgrading, app size:%1 ...</source>
        <translation>Prepare upgrading, program image size:%1 ...</translation>
    </message>
    <message>
        <source>Sending app ... %1%</source>
        <translation>Sending program image ... %1%</translation>
    </message>
</context>
<context>
    <name>DelaySlider</name>
    <message>
        <source>DELAY</source>
        <translation>DELAY</translation>
    </message>
</context>
<context>
    <name>DevSourceSelector</name>
    <message>
        <source>AUX</source>
        <translation>AUX</translation>
    </message>
    <message>
        <source>Mix</source>
        <translation>MIX</translation>
    </message>
</context>
<context>
    <name>FrequencyScanBox</name>
    <message>
        <source>Start</source>
        <translation>START</translation>
    </message>
</context>
<context>
    <name>GainConfigPanel</name>
    <message>
        <source>DELAY</source>
        <translation>DELAY</translation>
    </message>
</context>
<context>
    <name>InputCfgTitle</name>
    <message>
        <source>AUX</source>
        <translation>Aux</translation>
    </message>
</context>
<context>
    <name>MicConfPanel</name>
    <message>
        <source>Terble Volume</source>
        <translation>Treble Volume</translation>
    </message>
</context>
<context>
    <name>MixConfigPanel</name>
    <message>
        <source>Mix</source>
        <translation>MIX</translation>
    </message>
</context>
<context>
    <name>MsgBox</name>
    <message>
        <source>Notice</source>
        <translation>NOTICE</translation>
    </message>
</context>
<context>
    <name>OptionDialog</name>
    <message>
        <source>Notice</source>
        <translation>NOTICE</translation>
    </message>
</context>
<context>
    <name>SpeakerTestBox</name>
    <message>
        <source>Start</source>
        <translation>START</translation>
    </message>
</context>
<context>
    <name>StartPanel</name>
    <message>
        <source>%1
IN: %2 Channels OUT: %3 Cannels
32Bit Resolution %4KHz samping</source>
        <translation>%1
IN: %2 Channels OUT: %3 Channels
32-bit resolution, %4 kHz sampling</translation>
    </message>
</context>
<context>
    <name>TitleBar</name>
    <message>
        <source>Delay</source>
        <translation>DELAY</translation>
    </message>
    <message>
        <source>File</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>HELP</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>HOME</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>INPUT</translation>
    </message>
    <message>
        <source>Mic</source>
        <translation>MIC</translation>
    </message>
    <message>
        <source>Priority</source>
        <translation>PRIORITY</translation>
    </message>
    <message>
        <source>RTA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remout</source>
        <translation>Remote</translation>
    </message>
</context>
<context>
    <name>VolumeBox</name>
    <message>
        <source>IN VOL</source>
        <translation>MAIN VOL</translation>
    </message>
</context>
<context>
    <name>ReadWriteOptionBox</name>
    <message>
        <source>Dsp disconnect</source>
        <translation>DSP disconnected</translation>
    </message>
    <message>
        <source>Delete sence %1 ...</source>
        <translation>Delete scene %1 ...</translation>
    </message>
    <message>
        <source>Delete sence %1 successfully !</source>
        <translation>Delete scene %1 successfully !</translation>
    </message>
    <message>
        <source>Delete sence %1 failed !</source>
        <translation>Delete scene %1 failed !</translation>
    </message>
</context>
<context>
    <name>SceneFileOperations</name>
    <message>
        <source>Dsp disconnect</source>
        <translation>DSP disconnected</translation>
    </message>
    <message>
        <source>Delete default sence successfully !</source>
        <translation>Delete default scene successfully !</translation>
    </message>
    <message>
        <source>Delete default sence failed !</source>
        <translation>Delete default scene failed !</translation>
    </message>
</context>
<context>
    <name>SceneFileSelctor</name>
    <message>
        <source>Select sence files ...</source>
        <translation>Select scene files ...</translation>
    </message>
</context>
</TS>

/*
 * Converts a stored channel configuration into the driver's channel list, one record per index
 * below Number. Each record copies the row's texts and repeats the shared compensation fields.
 */
#include "ChannelList.h"

namespace ChannelList {

QList<Collection::Channel> fromConfig(const Tool::Struct_ChannelConfig &config)
{
    QList<Collection::Channel> channels;
    for (int i = 0; i < config.Number; ++i) {
        Collection::Channel channel;
        channel.number = config.ChannelNumber.value(i);
        channel.type = config.ChannelType.value(i);
        channel.range = config.ChannelFunction.value(i);
        channel.wire = config.ChannelWire.value(i);
        channel.unit = config.ChannelUnit.value(i);
        channel.compensation = config.Way;
        channel.compensationValue = config.Temp;
        channel.A_C0 = config.A_C0.value(i);
        channel.B_C1 = config.B_C1.value(i);
        channel.C_C2 = config.C_C2.value(i);
        channel.D_C3 = config.D_C3.value(i);
        channel.R0_C4 = config.R0_C4.value(i);
        channel.A4_C5 = config.A4_C5.value(i);
        channel.B4_C6 = config.B4_C6.value(i);
        // toFloat gives 0.0 for a text that is no number; checkTable refuses such gains and
        // offsets before a save.
        channel.MX_B_M = config.MX_B_M.value(i).toFloat();
        channel.MX_B_B = config.MX_B_B.value(i).toFloat();
        channels.append(channel);
    }
    return channels;
}

} // namespace ChannelList

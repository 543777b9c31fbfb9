#pragma once

#include <QStringList>

// Whose recording a file is, told by its first line alone. The drivers read a heading loosely
// (a few characters of each column), so a file another model exported can pass for a recording
// with the wrong channels; its heading is recognised here by the shape every column of it has,
// and refused naming the models that write it.
namespace RecordingHeading {

// The headings the models write. Models that write the same one share it.
enum class Family {
    Unknown, // no heading any of them writes, as far as its shape tells
    FlukeDaq, // "Record,Time,CH 101 (C),...": Fluke 2638A and 1586A
    LX30RM, // "Record,Time,CH1(C),...,Check"
    LX30HT, // "Record,Time,CH1(℃),...,Alarm"
    Checked, // "Time,CH01(C),...,Check" (also without units or a last heading): LX30-TC, LX31
};

// The family whose heading `fields` (the first line split at commas, line end and all) is.
Family familyOf(const QStringList &fields);

// The models of a family, as the devices name them.
QStringList modelsOf(Family family);

} // namespace RecordingHeading

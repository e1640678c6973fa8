/*
 * Defines the output's virtual destructor out of line, in one translation unit.
 */
#include "platform/AudioOutput.h"

namespace chipfall {

AudioOutput::~AudioOutput() = default;

}  // namespace chipfall

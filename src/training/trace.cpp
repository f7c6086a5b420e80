// trace.cpp - the trainer's verdict and the guide's demonstration, for traces.
#include "training/trace.h"

#include "runtime/world.h"
#include "training/guide.h"
#include "training/trainer.h"

namespace training {

std::string trace_fields(rt::World& w) {
    std::string o;
    if (obj_Trainer* t = trainer_of(w))
        o += ",\"Success\":" + std::to_string(t->Success) + ",\"Failure\":" + std::to_string(t->Failure) +
             ",\"Why\":\"" + why_name(t->why) + "\"";
    if (obj_Guide* g = guide_of(w))
        o += ",\"demo\":{\"name\":\"" + g->demonstration_name() + "\",\"step\":" + std::to_string(g->step) + "}";
    return o;
}

}  // namespace training

/*
 * Recolours the caption whenever this component is enabled or disabled; without a caption it does
 * nothing.
 */
#include "platform/ui/ShadeCaption.h"

#include "platform/ui/Text.h"

namespace furrow {

void ShadeCaption::OnEnable() {
    if (caption) caption->color = shadedColor;
}

void ShadeCaption::OnDisable() {
    if (caption) caption->color = litColor;
}

}  // namespace furrow

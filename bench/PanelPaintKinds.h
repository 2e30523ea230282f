#pragma once
// zv_bench panel's figures per control kind: paint_<kind>_s, the time 1,000 controls of the kind
// take to paint once each into an image at their usual size.
void benchPanelPaintKinds();

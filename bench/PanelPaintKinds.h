#pragma once
// zv_bench panel's figures per control kind: paint_<kind>_s, the time 1,000 controls of the kind
// take to paint once each into an image at their usual size; then gauge_picture_write_s and
// gauge_picture_read_s, the write and read of a gauge string with a 1,000 x 1,000 background picture.
void benchPanelPaintKinds();

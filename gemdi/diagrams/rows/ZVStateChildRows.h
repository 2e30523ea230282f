#pragma once
// The browser shows an enhanced state's sub-states and transitions under the state's row (their
// nodes are children of the statechart's node, listed by the state).
void installStateChildRows();

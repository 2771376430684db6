#pragma once

// Internal to platform/dataset: one record of a ClientDataSet.

#include <QVariant>
#include <QVector>

#include "platform/dataset/client_dataset.h"

namespace tavil::platform::dataset {

struct ClientDataSet::Record
{
    enum Status { Unmodified, Modified, Inserted };
    QVector<QVariant> values;
    QVector<QVariant> original; // as read (empty for an inserted record)
    Status status = Unmodified;
    int order = 0; // reading order
};

} // namespace tavil::platform::dataset

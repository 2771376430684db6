/*
 * Tells a dataset when a data source joins or leaves it, and decides when a control may begin an
 * edit.
 */
#include "platform/dataset/data_source.h"

#include "platform/dataset/client_dataset.h"

namespace tavil::platform::dataset {

DataSource::DataSource(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<tavil::platform::dataset::Field *>();
}

DataSource::~DataSource()
{
    if (m_dataSet)
        m_dataSet->detach(this);
}

void DataSource::setDataSet(ClientDataSet *dataSet)
{
    if (m_dataSet == dataSet)
        return;
    if (m_dataSet)
        m_dataSet->detach(this);
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->attach(this);
    // Sent once the new link is in place, so slots that read dataSet() get the new dataset, or
    // null.
    Q_EMIT stateChanged();
    Q_EMIT recordsChanged();
    Q_EMIT dataChanged();
}

bool DataSource::canModify() const
{
    if (!m_dataSet || !m_dataSet->active())
        return false;
    const DataSetState s = m_dataSet->state();
    return s == DataSetState::Edit || s == DataSetState::Insert || m_autoEdit;
}

bool DataSource::startEdit()
{
    if (!m_dataSet || !m_dataSet->active())
        return false;
    const DataSetState s = m_dataSet->state();
    if (s == DataSetState::Edit || s == DataSetState::Insert)
        return true;
    // edit() on an empty dataset would append a record, hence the second test.
    if (!m_autoEdit || m_dataSet->isEmpty())
        return false;
    m_dataSet->edit();
    return true;
}

} // namespace tavil::platform::dataset

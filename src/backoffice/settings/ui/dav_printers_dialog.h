#pragma once

#include <QDialog>
#include <QHash>
#include <QList>

#include "backoffice/settings/station_printers.h"

class QComboBox;
class QPushButton;

namespace tavil::backoffice {

// "Impressão de DAV/DAVOS em diferentes impressoras ": a printer per kind of sales document, normal and
// 80 mm, written straight into the settings form's printing choices (which the settings form saves).
class TfmConfigImpressoraDAV : public QDialog
{
    Q_OBJECT
public:
    // `escolhas` is the settings form's choice record; `impressoras` the active printers it lists.
    TfmConfigImpressoraDAV(QHash<QString, int> &escolhas, const QList<TImpressoraLocal> &impressoras,
                           QWidget *parent = nullptr);

    // The six look-ups by the field they edit ("DAV_PEDIDO", "DAV_PEDIDO_80MM", ...).
    QHash<QString, QComboBox *> lookups;
    QPushButton *btnSalvar = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHash<QString, int> &m_escolhas;
};

} // namespace tavil::backoffice

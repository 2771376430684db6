#pragma once

#include <QHeaderView>
#include <QLocale>
#include <QTableWidget>

#include "platform/core/currency.h"

// What the return picker and its bar-code reader show alike: a grid of whole rows, one chosen at a time,
// and quantities with three decimals.
namespace tavil::backoffice::purchase_returns {

inline QTableWidget *GradeDevolucao(QWidget *pai, const QString &nome, const QStringList &titulos)
{
    auto *g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(nome);
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setVisible(false);
    g->horizontalHeader()->setStretchLastSection(false);
    return g;
}

inline QString QuantidadeDevolucao(platform::Currency q)
{
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return br.toString(q.toDouble(), 'f', 3);
}

} // namespace tavil::backoffice::purchase_returns

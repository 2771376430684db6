#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QVector>

#include "backoffice/documents/purchase/imports/listas_itens_xml.h"
#include "backoffice/documents/purchase/imports/modelo_xml_compra.h"

namespace tavil::platform::db {
class Connection;
}

// The item grid of the import window over the model's CDSITEM: one row per item, the columns the user may
// lay out (module "IMPORTACAO_XML"), rows coloured by situation, only the unit, CST, CSOSN and CFOP columns
// editable in place, and the supplier's description of a row put in edit mode (F2). No row can be added.
namespace tavil::backoffice {

struct TColunaItemXml
{
    QString campo, titulo;
    int largura = 80;
};

class TTabelaItensXml : public QAbstractTableModel
{
    Q_OBJECT
public:
    TTabelaItensXml(TModeloXmlCompra &modelo, QObject *parent = nullptr);

    // The grid's columns (field names), in their default order.
    static const QVector<TColunaItemXml> &Colunas();
    static int ColunaDoCampo(const QString &campo);
    // Reads the look-up lists: active units (DESC_UND_CONV), CSTs, CSOSNs and entry CFOPs below 3999.
    void CarregaListas(platform::db::Connection &conexao);
    const QVector<TOpcaoLookupXml> &Lista(int coluna) const;
    static bool ColunaLookup(int coluna);

    // The row whose supplier's description may be edited (F2 on a row of situation 1); -1 none.
    void setLinhaEmEdicao(int linha);
    int linhaEmEdicao() const { return m_linhaEdicao; }

    // The whole list changed (a load, a split).
    void recarrega();
    void linhaAlterada(int linha);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool insertRows(int, int, const QModelIndex &) override { return false; }

    // The text of a cell (the look-up columns show their list's text).
    QString texto(int linha, int coluna) const;

private:
    QString valor(const TItemXmlCompra &item, const QString &campo) const;

    TModeloXmlCompra &m_modelo;
    int m_linhaEdicao = -1;
    QVector<TOpcaoLookupXml> m_unidades, m_csts, m_csosns, m_cfops;
};

// The font colour of a row's situation: red (238, 17, 72) not located, orange (255, 128, 0) to confirm,
// dark green (0, 64, 0) confirmed.
QColor CorSituacaoItemXml(int situacao);

} // namespace tavil::backoffice

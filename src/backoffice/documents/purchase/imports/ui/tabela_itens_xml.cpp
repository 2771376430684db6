/*
 * Presents the items of a TModeloXmlCompra as a table without copying them: reads and edits go
 * straight to CDSITEM by row number. Colunas() defines the columns, and the field name found there
 * decides a cell's value, its look-up list and whether it can be edited. Code that changes CDSITEM
 * directly has to call recarrega or linhaAlterada afterwards, because views learn of changes
 * through the signals sent there. CarregaListas supplies the option lists; before it runs, CST,
 * CSOSN and CFOP show their stored values and the unit column is blank.
 */
#include "backoffice/documents/purchase/imports/ui/tabela_itens_xml.h"

#include <QColor>
#include <QFont>

#include "backoffice/documents/purchase/imports/vinculo_item_xml.h"
#include "platform/db/query.h"

namespace tavil::backoffice {

namespace {

// Rounds to `casas` decimals and uses a comma, with no thousands separator: 1234.5 with 2 gives
// "1234,50". The amount columns are not editable, so this text is not parsed back by setData.
QString moeda(const Currency &c, int casas)
{
    return QString::number(c.toDouble(), 'f', casas).replace(u'.', u',');
}

} // namespace

// Green is the default branch, so it covers situation 3 and also any value other than 1 and 2.
QColor CorSituacaoItemXml(int situacao)
{
    switch (situacao) {
    case 1:
        return QColor(238, 17, 72);
    case 2:
        return QColor(255, 128, 0);
    default:
        return QColor(0, 64, 0);
    }
}

// Only a reference to the model is kept, so `modelo` must outlive this object.
TTabelaItensXml::TTabelaItensXml(TModeloXmlCompra &modelo, QObject *parent)
    : QAbstractTableModel(parent), m_modelo(modelo)
{
}

// A column's position in this list is its model column number, so inserting or moving an entry
// shifts the numbers after it; use ColunaDoCampo instead of fixed numbers. The list is built on
// the first call and shared by all instances, so the returned reference stays valid.
const QVector<TColunaItemXml> &TTabelaItensXml::Colunas()
{
    static const QVector<TColunaItemXml> colunas{
        {QStringLiteral("COD_NO_FORNECEDOR"), QStringLiteral("Cód. Fornecedor"), 90},
        {QStringLiteral("DESCRICAO_FORNECEDOR"), QStringLiteral("Descrição do Fornecedor"), 230},
        {QStringLiteral("DESCRICAO_ESTOQUE"), QStringLiteral("Descrição do Estoque"), 230},
        {QStringLiteral("QTD_ITEM"), QStringLiteral("Quantidade"), 70},
        {QStringLiteral("VLR_UNIT"), QStringLiteral("Valor Unitário"), 80},
        {QStringLiteral("VLR_TOTAL"), QStringLiteral("Valor Total"), 80},
        {QStringLiteral("UN_CONV"), QStringLiteral("Unidade de Conversão"), 140},
        {QStringLiteral("CST_PARAM_LOOKUP"), QStringLiteral("CST"), 45},
        {QStringLiteral("CSOSN_PARAM_LOOKUP"), QStringLiteral("CSOSN"), 50},
        {QStringLiteral("CFOP_PARAM_LOOKUP"), QStringLiteral("CFOP"), 50},
        {QStringLiteral("UNI_XML"), QStringLiteral("Unidade XML"), 70},
        {QStringLiteral("EDITADO"), QStringLiteral("Editado"), 50},
        {QStringLiteral("CEAN"), QStringLiteral("EAN"), 100},
        {QStringLiteral("CEAN_TRIB"), QStringLiteral("EAN Tributável"), 100},
        {QStringLiteral("COD_ANP"), QStringLiteral("Código ANP"), 80},
        {QStringLiteral("UF_DESEMB"), QStringLiteral("UF Desembaraço"), 60},
        {QStringLiteral("desc_anp"), QStringLiteral("Descrição ANP"), 150}};
    return colunas;
}

// Ignores case, so "DESC_ANP" finds "desc_anp" and gives 16. The comparisons in valor, Lista and
// setData are case-sensitive and need the exact spelling used in Colunas().
int TTabelaItensXml::ColunaDoCampo(const QString &campo)
{
    const auto &c = Colunas();
    for (int i = 0; i < c.size(); ++i)
        if (c.at(i).campo.compare(campo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// All four names exist in Colunas(), so -1 is not taken for a look-up column. Removing one of them
// there would make its search return -1 and match that value.
bool TTabelaItensXml::ColunaLookup(int coluna)
{
    return coluna == ColunaDoCampo(QStringLiteral("UN_CONV")) ||
           coluna == ColunaDoCampo(QStringLiteral("CST_PARAM_LOOKUP")) ||
           coluna == ColunaDoCampo(QStringLiteral("CSOSN_PARAM_LOOKUP")) ||
           coluna == ColunaDoCampo(QStringLiteral("CFOP_PARAM_LOOKUP"));
}

void TTabelaItensXml::CarregaListas(platform::db::Connection &conexao)
{
    // All lists are read before any member is replaced, so an exception during the read leaves the
    // old lists in place. The reset at the end is needed because the new texts can change cells in
    // every row; it also ends a description edit.
    TListasItensXml l = LeListasItensXml(conexao);
    m_unidades = std::move(l.unidades);
    m_csts = std::move(l.csts);
    m_csosns = std::move(l.csosns);
    m_cfops = std::move(l.cfops);
    recarrega();
}

const QVector<TOpcaoLookupXml> &TTabelaItensXml::Lista(int coluna) const
{
    // The result is a reference, so the empty list has to be static; a local one would be
    // destroyed on return.
    static const QVector<TOpcaoLookupXml> vazia;
    const QString campo = coluna >= 0 && coluna < Colunas().size() ? Colunas().at(coluna).campo : QString();
    if (campo == u"UN_CONV")
        return m_unidades;
    if (campo == u"CST_PARAM_LOOKUP")
        return m_csts;
    if (campo == u"CSOSN_PARAM_LOOKUP")
        return m_csosns;
    if (campo == u"CFOP_PARAM_LOOKUP")
        return m_cfops;
    return vazia;
}

// Changes only what flags() answers for that row. No signal is sent and no editor is opened, so
// the caller has to start the edit itself.
void TTabelaItensXml::setLinhaEmEdicao(int linha)
{
    m_linhaEdicao = linha;
}

void TTabelaItensXml::recarrega()
{
    beginResetModel();
    // After a reset the same row number may belong to another item, so the edit mode must not
    // carry over.
    m_linhaEdicao = -1;
    endResetModel();
}

void TTabelaItensXml::linhaAlterada(int linha)
{
    // The signal spans all columns because the situation colours the whole row, not just the cell
    // that was changed.
    if (linha >= 0 && linha < rowCount())
        Q_EMIT dataChanged(index(linha, 0), index(linha, columnCount() - 1));
}

int TTabelaItensXml::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent gives 0, as Qt requires of table models;
    // columnCount does the same.
    return parent.isValid() ? 0 : int(m_modelo.CDSITEM.size());
}

int TTabelaItensXml::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(Colunas().size());
}

// Returns the stored value, not the look-up text; texto does that translation. CPROD is answered
// although it is not a grid column, and an unknown name gives an empty string.
QString TTabelaItensXml::valor(const TItemXmlCompra &item, const QString &campo) const
{
    if (campo == u"COD_NO_FORNECEDOR")
        return item.COD_NO_FORNECEDOR;
    if (campo == u"CPROD")
        return item.CPROD;
    if (campo == u"DESCRICAO_FORNECEDOR")
        return item.DESCRICAO_FORNECEDOR;
    if (campo == u"DESCRICAO_ESTOQUE")
        return item.DESCRICAO_ESTOQUE;
    if (campo == u"QTD_ITEM")
        return moeda(item.QTD_ITEM, 4);
    if (campo == u"VLR_UNIT")
        return moeda(item.VLR_UNIT, 4);
    if (campo == u"VLR_TOTAL")
        return moeda(item.VLR_TOTAL, 2);
    if (campo == u"UN_CONV")
        return item.UNI_MEDIDA;
    if (campo == u"CST_PARAM_LOOKUP")
        return item.CST_PARAM_VALOR;
    if (campo == u"CSOSN_PARAM_LOOKUP")
        return item.CSOSN_PARAM_VALOR;
    if (campo == u"CFOP_PARAM_LOOKUP")
        return item.CFOP_PARAM_VALOR;
    if (campo == u"UNI_XML")
        return item.UNI_XML;
    if (campo == u"EDITADO")
        return item.EDITADO;
    if (campo == u"CEAN")
        return item.CEAN;
    if (campo == u"CEAN_TRIB")
        return item.CEAN_TRIB;
    // Code 0 stands for no code and is shown as blank instead of "0".
    if (campo == u"COD_ANP")
        return item.COD_ANP ? QString::number(item.COD_ANP) : QString();
    if (campo == u"UF_DESEMB")
        return item.UF_DESEMB;
    if (campo == u"desc_anp")
        return item.desc_anp;
    return QString();
}

QString TTabelaItensXml::texto(int linha, int coluna) const
{
    if (linha < 0 || linha >= rowCount() || coluna < 0 || coluna >= columnCount())
        return QString();
    const QString v = valor(m_modelo.CDSITEM.at(linha), Colunas().at(coluna).campo);
    if (ColunaLookup(coluna)) {
        for (const auto &o : Lista(coluna))
            if (o.valor == v)
                return o.texto;
        // Reached when no option has the stored value. CST, CSOSN and CFOP then show that value
        // itself, while the unit column shows nothing, although EditRole still returns the stored
        // unit.
        return Colunas().at(coluna).campo == u"UN_CONV" ? QString() : v;
    }
    return v;
}

QVariant TTabelaItensXml::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const auto &item = m_modelo.CDSITEM.at(index.row());
    const QString &campo = Colunas().at(index.column()).campo;
    switch (role) {
    case Qt::DisplayRole:
        return texto(index.row(), index.column());
    // Editors get the stored value rather than the list text, matching what setData expects back
    // for the look-up columns.
    case Qt::EditRole:
        return valor(item, campo);
    case Qt::ForegroundRole:
        return CorSituacaoItemXml(item.SITUACAO);
    case Qt::FontRole: {
        QFont f(QStringLiteral("Arial"), 8);
        f.setBold(true);
        return f;
    }
    case Qt::BackgroundRole:
        // Striped rows: every second row in the light stripe colour.
        return index.row() % 2 ? QColor(0xE9, 0xF3, 0xF3) : QColor(Qt::white);
    case Qt::TextAlignmentRole:
        if (campo == u"QTD_ITEM" || campo == u"VLR_UNIT" || campo == u"VLR_TOTAL")
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

bool TTabelaItensXml::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Asking flags() keeps one rule for what is editable: a description is accepted only while its
    // row is in edit mode. Look-up values are stored as given, without a check against the list,
    // so a delegate must pass the option's `valor`, not its `texto`.
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable))
        return false;
    auto &item = m_modelo.CDSITEM[index.row()];
    const QString campo = Colunas().at(index.column()).campo;
    const QString v = value.toString();
    if (campo == u"DESCRICAO_FORNECEDOR") {
        QString limpo;
        for (const QChar c : v)
            if (!CaractereRecusadoDescricaoXml(c))
                limpo += c;
        // The cut comes after the filter, so refused characters do not use up the 120: 125
        // characters with 10 refused keep all 115 others.
        item.DESCRICAO_FORNECEDOR = limpo.left(120);
        // One accepted edit ends the edit mode; another needs a new call to setLinhaEmEdicao.
        m_linhaEdicao = -1;
    } else if (campo == u"UN_CONV") {
        item.UNI_MEDIDA = v;
    } else if (campo == u"CST_PARAM_LOOKUP") {
        item.CST_PARAM_VALOR = v;
    } else if (campo == u"CSOSN_PARAM_LOOKUP") {
        item.CSOSN_PARAM_VALOR = v;
    } else if (campo == u"CFOP_PARAM_LOOKUP") {
        item.CFOP_PARAM_VALOR = v;
    } else {
        return false;
    }
    linhaAlterada(index.row());
    return true;
}

QVariant TTabelaItensXml::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < columnCount()) {
        if (role == Qt::DisplayRole)
            return Colunas().at(section).titulo;
        if (role == Qt::FontRole) {
            QFont f(QStringLiteral("Arial"), 8);
            f.setBold(true);
            return f;
        }
    }
    // Row headers and roles not handled above fall to the base class, which numbers the rows from
    // 1.
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TTabelaItensXml::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!index.isValid())
        return f;
    // With m_linhaEdicao at -1 no valid index can match, so no description is editable.
    if (ColunaLookup(index.column()) ||
        (index.row() == m_linhaEdicao &&
         index.column() == ColunaDoCampo(QStringLiteral("DESCRICAO_FORNECEDOR"))))
        f |= Qt::ItemIsEditable;
    return f;
}

} // namespace tavil::backoffice

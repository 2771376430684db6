/*
 * Matches what the bar-code reader sends against the chosen sale's items and keeps the list of
 * rows read. Search, direct identification and scale-label decoding are free functions that hold
 * no state; an index found by the search is what Adiciona expects, provided both work on the same
 * item list. TLeituraDevolucao tests each added or changed row against the quantity sold and
 * undoes it when it goes over, while zero and negative quantities wait for ConfereOK.
 */
#include "backoffice/documents/purchase/returns/leitor_devolucao.h"

#include <algorithm>

namespace tavil::backoffice::purchase_returns {

namespace {

const QString kMaiorQueVendida = QStringLiteral("Quantidade informada é maior que a vendida.");

} // namespace

std::vector<int> PesquisaItensLeitor(const std::vector<TItemDevolucao> &itens, const QString &texto,
                                     TModoPesquisaLeitor modo)
{
    const QString t = texto.trimmed();
    const QString maiusculo = t.toUpper();
    const QStringList palavras = maiusculo.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The flag keeps text that is not a number from matching an item whose identifier is 0, since
    // toInt also answers 0 on failure.
    bool numero = false;
    const int identificador = t.toInt(&numero);
    std::vector<int> r;
    for (int n = 0; n < int(itens.size()); ++n) {
        const auto &i = itens[size_t(n)];
        const QString desc = i.DESC_GRADE.toUpper();
        bool casa = false;
        switch (modo) {
        case TModoPesquisaLeitor::CampoInteiro:
            casa = desc == maiusculo;
            break;
        case TModoPesquisaLeitor::ComecandoCom:
            casa = desc.startsWith(maiusculo);
            break;
        case TModoPesquisaLeitor::Contendo:
            // Each word may stand anywhere in the description, so "azul camisa" finds "CAMISA POLO
            // AZUL". Blank text gives no words and matches every item, as it also does under
            // ComecandoCom.
            casa = std::all_of(palavras.begin(), palavras.end(),
                               [&](const QString &p) { return desc.contains(p); });
            break;
        }
        casa = casa || (SoDigitos(t) && QString::number(i.ID_ESTOQUE) == t) ||
               (!t.isEmpty() && i.COD_BARRA == t) || (!t.isEmpty() && i.REFERENCIA.toUpper() == maiusculo) ||
               (numero && i.ID_IDENTIFICADOR == identificador);
        if (casa)
            r.push_back(n);
    }
    // Stable, so items with the same description stay in the order of the sale.
    std::stable_sort(r.begin(), r.end(), [&](int a, int b) {
        return itens[size_t(a)].DESC_GRADE.compare(itens[size_t(b)].DESC_GRADE, Qt::CaseInsensitive) < 0;
    });
    return r;
}

bool LeituraIdentificaItem(const TItemDevolucao &item, const QString &texto)
{
    const QString t = texto.trimmed().toUpper();
    return !t.isEmpty() &&
           (t == item.DESC_GRADE.trimmed().toUpper() || t == QString::number(item.ID_ESTOQUE) ||
            t == item.COD_BARRA.trimmed() || t == QString::number(item.ID_IDENTIFICADOR));
}

QString CodigoEtiquetaBalanca(const QString &texto)
{
    const QString t = texto.trimmed();
    // The length test must come first, because at(6) needs at least seven characters. "2001230"
    // passes: the five digits "00123" become "123".
    if (t.size() < 7 || !t.startsWith(QLatin1Char('2')) || t.at(6) != QLatin1Char('0'))
        return QString();
    bool ok = false;
    const int n = t.mid(1, 5).toInt(&ok);
    return ok ? QString::number(n) : QString();
}

// Sums by product, not by sale line, since a product may stand on several lines. With lines of 2
// and 1, three units read from either line fit and a fourth is refused.
bool TLeituraDevolucao::passaDoVendido(int idIdentificador) const
{
    Currency vendido, lido;
    for (const auto &i : m_itens)
        if (i.ID_IDENTIFICADOR == idIdentificador)
            vendido += i.QTD_ITEM;
    for (const auto &l : m_lidos)
        if (l.ID_IDENTIFICADOR == idIdentificador)
            lido += l.QTD;
    return lido > vendido;
}

QString TLeituraDevolucao::Adiciona(int indiceItem)
{
    if (indiceItem < 0 || indiceItem >= int(m_itens.size()))
        return QString();
    const auto &i = m_itens[size_t(indiceItem)];
    // The row goes in before the test so that the sum includes it; on refusal it is still the last
    // one, which makes pop_back right.
    m_lidos.push_back({i.ID_IDENTIFICADOR, i.ID_ITEM, i.DESC_GRADE.trimmed(), Currency(1), i.QTD_ORIGINAL});
    if (!passaDoVendido(i.ID_IDENTIFICADOR))
        return QString();
    m_lidos.pop_back();
    return kMaiorQueVendida;
}

QString TLeituraDevolucao::AlteraQuantidade(int linha, Currency quantidade)
{
    if (linha < 0 || linha >= int(m_lidos.size()))
        return QString();
    auto &l = m_lidos[size_t(linha)];
    const Currency anterior = l.QTD;
    l.QTD = quantidade;
    // Lowering a quantity, even to zero or below, passes here, so that a row can be left
    // unfinished until ConfereOK.
    if (!passaDoVendido(l.ID_IDENTIFICADOR))
        return QString();
    l.QTD = anterior;
    return kMaiorQueVendida;
}

void TLeituraDevolucao::Remove(int linha)
{
    if (linha >= 0 && linha < int(m_lidos.size()))
        m_lidos.erase(m_lidos.begin() + linha);
}

QString TLeituraDevolucao::ConfereOK() const
{
    // Zeros are looked for in the whole list before negatives, so a zero row is reported first
    // even when a negative one precedes it. An empty list passes.
    for (const auto &l : m_lidos)
        if (l.QTD.isZero())
            return QStringLiteral(
                       "Não foi informada a quantidade a ser devolvida para o item %1.\r\rInforme a "
                       "quantidade ou remova o item da listagem.")
                .arg(l.DESCRICAO);
    for (const auto &l : m_lidos)
        if (l.QTD < Currency())
            return QStringLiteral("Existe um item com quantidade negativa, favor verificar");
    return QString();
}

Currency TLeituraDevolucao::QuantidadeLida(int idNfvItem) const
{
    Currency r;
    // Matches the sale line, unlike the limit check, which goes by product.
    for (const auto &l : m_lidos)
        if (l.ID_NFVITEM == idNfvItem)
            r += l.QTD;
    return r;
}

} // namespace tavil::backoffice::purchase_returns

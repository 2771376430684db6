/*
 * Decides whether an imported line may enter the sale, given the product's stock and the quantity
 * wanted. Each check tries the cheapest answer first: enough free stock, then automatic
 * composition, then dismantling, and only then a refusal with a message. The class also weighs the
 * reserve, may ask about it, and remembers the products found short until Inicia clears them. The
 * kit function keeps no memory and receives what the sale already holds as an argument.
 */
#include "pos/sale/imports/import_stock_check.h"

#include <utility>

#include "platform/core/format.h"
#include "shared/routines/business/import_stock.h"

namespace tavil::pos {

namespace {

QString Quantidade(Currency q)
{
    return platform::FormatFloat(QStringLiteral("#,##0.00"), q);
}

} // namespace

TVerificacaoEstoqueImportacao::TVerificacaoEstoqueImportacao(QString rotuloDocumento, int nivelReserva,
                                                             bool composicaoAuto, TAcoesEstoqueImportacao acoes)
    : m_rotulo(std::move(rotuloDocumento)),
      m_nivelReserva(nivelReserva),
      m_composicaoAuto(composicaoAuto),
      m_acoes(std::move(acoes))
{
}

QString TVerificacaoEstoqueImportacao::Detalhes(const TEstoqueImportado &e, Currency demanda) const
{
    // The stock shown leaves out contingency quantities but not the reserve, which has its own
    // line when there is one.
    QString t = QStringLiteral("\r\rItem: ") + QString::number(e.idIdentificador) + QStringLiteral(" - ") +
                e.descricao + QStringLiteral("\rQtd. estoque: ") + Quantidade(e.qtdAtual - e.qtdContingencia) +
                QStringLiteral("\r");
    if (e.composicaoPercentual)
        t += QStringLiteral("Qtd. Desmontar: ") + Quantidade(e.qtdDesmontar) + QStringLiteral("\r");
    t += m_rotulo + Quantidade(demanda) + QStringLiteral("\r");
    if (e.qtdReservada > Currency(0))
        t += QStringLiteral("\rQuantidade reservada: ") + Quantidade(e.qtdReservada);
    return t;
}

bool TVerificacaoEstoqueImportacao::Verifica(const TEstoqueImportado &e, Currency demanda)
{
    const Currency livre = e.qtdAtual - e.qtdContingencia;
    const Currency reserva = m_nivelReserva != 0 ? e.qtdReservada : Currency(0);
    // With 10 in stock, 2 in contingency and 3 reserved, a demand of 5 passes here and 6 goes on
    // to the checks below.
    if (demanda <= livre - reserva)
        return true;
    // One call both tests and records the product: second is false when the id was already in the
    // set.
    if (!m_examinados.insert(e.idIdentificador).second)
        return false; // examined already in this import: left out without a message
    // Measured without the reserve: demand 6 against 8 free with 3 reserved gives -2, so nothing
    // is produced and the reserve is left to the check below.
    const Currency falta = demanda - livre;
    if (m_composicaoAuto && falta > Currency(0) && m_acoes.produzComposicao &&
        m_acoes.produzComposicao(e.idIdentificador, falta))
        return true;
    const shared::TVerificacaoEstoque v =
        shared::VerificaEstoqueItemDAV(livre, reserva, e.qtdDesmontar, demanda, demanda);
    if (!v.recusado && !v.perguntaReserva)
        return true; // dismantling covers it
    const QString detalhes = Detalhes(e, demanda);
    // A No, or no callback to ask with, falls through to the shortage message.
    if (v.perguntaReserva && m_acoes.confirmaReservada && m_acoes.confirmaReservada(detalhes))
        return true;
    if (m_acoes.informa)
        m_acoes.informa(QString::fromUtf8(kMsgEstoqueInsuficiente) + detalhes +
                        (linhaAntesDoAviso ? QStringLiteral("\r") : QString()) +
                        QString::fromUtf8(kMsgImportacaoItemCancelada));
    return false;
}

bool VerificaEstoqueItemKit(const TEstoqueImportado &e, Currency qtdItem, Currency kits, Currency naVenda,
                            bool composicaoAuto, const TAcoesEstoqueImportacao &acoes)
{
    const Currency necessario = qtdItem * kits;
    // With 10 in stock, 1 in contingency and 4 in the sale, 5 are available; 2 per kit times 3
    // kits needs 6, so composition is asked for 1.
    const Currency disponivel = e.qtdAtual - e.qtdContingencia - naVenda;
    if (disponivel >= necessario)
        return true;
    if (composicaoAuto && acoes.produzComposicao && acoes.produzComposicao(e.idIdentificador, necessario - disponivel))
        return true;
    // This only compares quantities; nothing is dismantled here.
    if (disponivel + e.qtdDesmontar >= necessario)
        return true;
    QString t = QString::fromUtf8(kMsgEstoqueInsuficiente) + QStringLiteral("\r\rItem: ") +
                QString::number(e.idIdentificador) + QStringLiteral(" ") + e.descricao + QStringLiteral("\rQtd. estoque: ") +
                Quantidade(e.qtdAtual - e.qtdContingencia) + QStringLiteral("\r");
    if (e.composicaoPercentual)
        t += QStringLiteral("Qtd. Desmontar: ") + Quantidade(e.qtdDesmontar) + QStringLiteral("\r");
    // What the sale holds is added back because the stock printed above does not deduct it: the
    // same example shows 10 wanted against 9.
    t += QStringLiteral("Qtd. Kit: ") + Quantidade(necessario + naVenda) + QStringLiteral("\r\r") +
         QString::fromUtf8(kMsgImportacaoItemCancelada);
    if (acoes.informa)
        acoes.informa(t);
    return false;
}

} // namespace tavil::pos

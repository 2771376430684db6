#include "backoffice/finance/receivables/busca_contas_caixa.h"

#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::contas {

using platform::Currency;

TBuscaContas CriterioBusca(const QString &texto)
{
    const QString digitos = shared::ApenasNumeros(texto);
    if (!digitos.isEmpty() && digitos.size() <= 5 && texto.size() <= 5)
        return {TCriterioBusca::Codigo, digitos};
    if (digitos.size() == 11)
        return {TCriterioBusca::Cpf, QStringLiteral("%1.%2.%3-%4")
                                         .arg(digitos.mid(0, 3), digitos.mid(3, 3), digitos.mid(6, 3),
                                              digitos.mid(9, 2))};
    if (digitos.size() == 14)
        return {TCriterioBusca::Cnpj, QStringLiteral("%1.%2.%3/%4-%5")
                                          .arg(digitos.mid(0, 2), digitos.mid(2, 3), digitos.mid(5, 3),
                                               digitos.mid(8, 4), digitos.mid(12, 2))};
    return {TCriterioBusca::Nome, texto};
}

std::vector<TParcelaBusca> BuscaParcelas(platform::db::Connection &conexao, const TBuscaContas &busca)
{
    QString condicao;
    switch (busca.criterio) {
    case TCriterioBusca::Codigo:
        condicao = QStringLiteral("VC.ID_CLIENTE = :VALOR");
        break;
    case TCriterioBusca::Cpf:
        condicao = QStringLiteral("VC.CPF = :VALOR");
        break;
    case TCriterioBusca::Cnpj:
        condicao = QStringLiteral("VC.CNPJ = :VALOR");
        break;
    case TCriterioBusca::Nome:
        condicao = QStringLiteral("VC.NOME containing :VALOR");
        break;
    }
    // A bearer of payment form 4 is a card; with no bearer, the instalment plan of its coupon, of its NFC-e
    // payment row or of its sale.
    platform::db::Query q(
        conexao,
        QStringLiteral(
            "select VC.ID_CTAREC, VC.DOCUMENTO, VC.ID_CLIENTE, VC.NOME, VC.DT_VENCTO, VC.VLR_CTAREC, "
            "case when PO.ID_PORTADOR is not null then "
            "  case when trim(PO.ID_FMAPGTO) = '4' then 1 else 0 end "
            "when exists (select 1 from TB_CUPOM_CTAREC CC join TB_CUPOM CP on CP.ID_CUPOM = CC.ID_CUPOM "
            "  join TB_PARCELAMENTO PA on PA.ID_PARCELA = CP.ID_PARCELA "
            "  where CC.ID_CTAREC = VC.ID_CTAREC and PA.ID_FMAPGTO = 4) then 1 "
            "when exists (select 1 from TB_NFV_CTAREC NC join TB_NFVENDA_FMAPAGTO_NFCE FP on FP.ID_NUMPAG = "
            "  NC.ID_NUMPAG join TB_PARCELAMENTO PA on PA.ID_PARCELA = FP.ID_PARCELA "
            "  where NC.ID_CTAREC = VC.ID_CTAREC and PA.ID_FMAPGTO = 4) then 1 "
            "when exists (select 1 from TB_NFV_CTAREC NC join TB_NFVENDA NV on NV.ID_NFVENDA = NC.ID_NFVENDA "
            "  join TB_PARCELAMENTO PA on PA.ID_PARCELA = NV.ID_PARCELA "
            "  where NC.ID_CTAREC = VC.ID_CTAREC and PA.ID_FMAPGTO = 4) then 1 "
            "else 0 end as CARTAO, "
            "(select first 1 NV.NF_MODELO from TB_NFVENDA NV where NV.ID_NFVENDA = VC.ID_NFVENDA) as NF_MODELO "
            "from V_CONTAS_RECEBER VC left join TB_CONTA_PORTADOR PO on PO.ID_PORTADOR = VC.ID_PORTADOR "
            "where VC.DT_BAIXA is null and ") +
            condicao + QStringLiteral(" order by VC.NOME, VC.DT_VENCTO"));
    if (busca.criterio == TCriterioBusca::Codigo)
        q.param(QStringLiteral("VALOR")).setInteger(busca.valor.toInt());
    else
        q.param(QStringLiteral("VALOR")).setString(busca.valor);
    std::vector<TParcelaBusca> parcelas;
    for (q.open(); !q.eof(); q.next()) {
        TParcelaBusca p;
        p.idContaReceber = q.field(0).asInteger();
        p.documento = q.field(1).asString();
        p.idCliente = q.field(2).asInteger();
        p.nome = q.field(3).asString();
        p.vencimento = q.field(4).asDate();
        p.valor = q.field(5).asCurrency();
        p.cartao = q.field(6).asInteger() == 1;
        p.modelo = q.field(7).asString();
        parcelas.push_back(p);
    }
    return parcelas;
}

void TSelecaoParcelas::Define(std::vector<TParcelaBusca> parcelas)
{
    m_parcelas = std::move(parcelas);
    m_cliente = 0;
}

std::vector<int> TSelecaoParcelas::Listadas() const
{
    std::vector<int> r;
    for (int i = 0; i < int(m_parcelas.size()); ++i)
        if (listada(m_parcelas[i]))
            r.push_back(i);
    return r;
}

bool TSelecaoParcelas::Alterna(int indice)
{
    if (indice < 0 || indice >= int(m_parcelas.size()))
        return false;
    TParcelaBusca &p = m_parcelas[indice];
    if (m_cliente != 0 && !p.marcado && p.idCliente != m_cliente)
        return false;
    p.marcado = !p.marcado;
    if (p.marcado)
        m_cliente = p.idCliente;
    else {
        bool resta = false;
        for (const TParcelaBusca &o : m_parcelas)
            resta = resta || o.marcado;
        if (!resta)
            m_cliente = 0;
    }
    return true;
}

Currency TSelecaoParcelas::TotalListado() const
{
    Currency total;
    for (int i : Listadas())
        total += m_parcelas[i].valor;
    return total;
}

Currency TSelecaoParcelas::TotalSelecionado() const
{
    Currency total;
    for (int i : MarcadasListadas())
        total += m_parcelas[i].valor;
    return total;
}

std::vector<int> TSelecaoParcelas::MarcadasListadas() const
{
    std::vector<int> r;
    for (int i : Listadas())
        if (m_parcelas[i].marcado)
            r.push_back(i);
    return r;
}

QString RecusaDecreto(const TSelecaoParcelas &selecao)
{
    const std::vector<int> marcadas = selecao.MarcadasListadas();
    if (marcadas.empty())
        return QStringLiteral("Nenhuma conta selecionada.");
    for (int i : marcadas)
        if (selecao.Parcelas()[i].idCliente != selecao.Parcelas()[marcadas.front()].idCliente)
            return QStringLiteral("Selecione apenas parcelas de um mesmo cliente.");
    return QString();
}

bool LeSemCartao(platform::db::Connection &conexao)
{
    return shared::LeParametro(conexao, QStringLiteral("MOTRAR_PARCELAS_CARTAO")).trimmed() == QLatin1String("S");
}

void GravaSemCartao(platform::db::Connection &conexao, bool semCartao)
{
    shared::GravaParametro(conexao, QStringLiteral("MOTRAR_PARCELAS_CARTAO"),
                           semCartao ? QStringLiteral("S") : QStringLiteral("N"),
                           QStringLiteral("Não mostrar as parcelas a cartão na pesquisa de contas do caixa"), 0, true);
}

} // namespace tavil::backoffice::contas

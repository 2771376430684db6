// The sale invoice's tax computation: the interstate sharing (DIFAL), the internal FCP and the manual
// taxes.
#include "backoffice/documents/sale/model/calculo_impostos_nfvenda_apoio.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/taxes/indicador_ie_destinatario.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::sale {

Currency PercentualPartilhaDestino(const QString &rateio)
{
    const QString t = rateio.toUpper();
    // "0X100" ("Nenhum", the issuer's default, which the start-up upkeep keeps) names no year's split, yet
    // an interstate sale to a final consumer who is not a contributor must carry the destination state's
    // group, and the authority takes only the destination's whole share for a document of 2019 onwards.
    if (t.trimmed() == QLatin1String("0X100"))
        return kCem;
    // Only the text before the first X counts, in either letter case: "60x40" gives 60. A zero
    // result makes CalculaPartilhaICMS assign the whole difference to the sender's side.
    const int x = t.indexOf(QLatin1Char('X'));
    if (x < 0)
        return Currency();
    Currency v;
    if (!Currency::tryParse(t.left(x).trimmed(), &v))
        return Currency();
    return v;
}

bool TCalculoImpostosNFVenda::ItemNaoEhServico(const TLinhaImpostos &linha) const
{
    if (linha.ID_TIPO_ITEM)
        return *linha.ID_TIPO_ITEM != 9;
    const auto it = m_ctx.estoques.find(linha.ID_ESTOQUE);
    if (it == m_ctx.estoques.end())
        return false;
    // A known product with no type counts as goods, because the missing type is read as 0, not 9.
    return it->second.ID_TIPOITEM.value_or(0) != 9;
}

bool TCalculoImpostosNFVenda::AplicaFCPInterno(const TCabecalhoImpostos &cab) const
{
    // Compares the customer's own state with the issuer's; a delivery state held in the invoice's
    // status plays no part here.
    return m_ctx.parametros.NFE_VERSAO == QLatin1String("3.10") && m_ctx.cliente.existe &&
           m_ctx.parametros.CALCULA_FCP_INTERNO == QLatin1String("S") && cab.PROD_REV == QLatin1String("N") &&
           m_ctx.cliente.UF == m_ctx.emitente.UF;
}

QString TCalculoImpostosNFVenda::UFDestinoPartilha(const TEstadoImpostos &estado) const
{
    // The qualification is required: inside the class the plain name finds this member, which
    // hides the shared function taking three states.
    return sale::UFDestinoPartilha(m_ctx.emitente.UF, m_ctx.cliente.UF, estado.sEstado);
}

bool TCalculoImpostosNFVenda::AplicaPartilhaICMS(const TCabecalhoImpostos &cab,
                                                 const TEstadoImpostos &estado) const
{
    // The internal FCP needs equal states and would fail the last test below, so it is answered
    // first. A true result therefore covers two cases, and CalculaPartilhaICMS asks
    // AplicaFCPInterno again to tell them apart.
    if (AplicaFCPInterno(cab))
        return true;
    const auto &cli = m_ctx.cliente;
    if (cab.PROD_REV != QLatin1String("N") || !cli.existe)
        return false;
    // The recipient the NF-e will name as no contributor, by the rule its builder follows: the invoice's
    // marked situation when the store keeps it, else the registration's.
    const bool empresa = !shared::ApenasNumeros(cli.CNPJ).isEmpty();
    const QString inscricao = cli.INSC_ESTAD.trimmed().isEmpty() ? cli.IDENTIDADE : cli.INSC_ESTAD;
    // The CNPJ is passed when it holds at least one digit and the CPF otherwise, so a CNPJ field
    // with punctuation alone counts as blank.
    if (!shared::DestinatarioNaoContribuinte(
            {empresa ? cli.CNPJ : cli.CPF, inscricao,
             estado.naoContribuinte ? QStringLiteral("9") : QStringLiteral("2"),
             shared::IndicadorDaNotaDecide(m_ctx.parametros.NFE_TIPO_CONTRIBUINTE_CLI)}))
        return false;
    const QString uf = UFDestinoPartilha(estado);
    return m_ctx.emitente.UF != uf && uf != QLatin1String("EX");
}

// Needs the line's VLR_BC_ICMS and POR_FCP_UF_DEST already in place; it reads both and changes
// neither.
void TCalculoImpostosNFVenda::CalculaPartilhaICMS(TLinhaImpostos &l, const TCabecalhoImpostos &cab,
                                                  const TEstadoImpostos &estado) const
{
    // Results are cleared before the early return, so a line whose sharing no longer applies keeps
    // nothing from an earlier run.
    l.PARTILHA.clear();
    l.VLR_BC_ICMS_DEST = l.ALIQ_ICMS_DEST = l.POR_PARTILHA = l.VLR_ICMS_DEST = l.VLR_ICMS_REMET = Currency();
    l.VLR_FCP_UF_DEST = l.VLR_BC_FCP_UF_DEST = Currency();
    l.ALIQ_INTEREST.reset();
    if (estado.sItensImportados == QLatin1String("S") || !AplicaPartilhaICMS(cab, estado))
        return;

    const QString ufCliente = UFDestinoPartilha(estado);
    // Stays zero when the product or its sharing rate code is not found; the difference below then
    // cannot be positive for a positive base.
    Currency rd;
    if (const auto e = m_ctx.estoques.find(l.ID_ESTOQUE); e != m_ctx.estoques.end())
        if (const TTaxaUF *t = m_ctx.taxa(e->second.ID_CTI_PART))
            rd = max0(arredondaPreco(t->aliquota(ufCliente), m_ctx.parametros.CASAS_DEC_PRECO));
    const bool interno = AplicaFCPInterno(cab);
    const Currency b = c2(l.VLR_BC_ICMS);
    // The interstate rate goes by the goods' origin: the line's CST's first digit, else its product's.
    QString origem = l.CST.trimmed().left(1);
    // The origin falls back from the CST to the product and then to "0": a CST of "100" gives "1"
    // without looking at the product.
    if (origem.isEmpty())
        if (const auto p = m_ctx.produtos.find(l.ID_IDENTIFICADOR); p != m_ctx.produtos.end())
            origem = p->second.ORIGEM.trimmed();
    if (origem.isEmpty())
        origem = QStringLiteral("0");
    // Left empty when the origin has no rate in the table. The difference then deducts nothing,
    // and the line stores an empty rate instead of a zero.
    std::optional<Currency> inter;
    if (const auto it = m_ctx.aliquotasInterestaduais.find(origem); it != m_ctx.aliquotasInterestaduais.end())
        inter = it->second;
    const Currency partilha = PercentualPartilhaDestino(m_ctx.parametros.NFE_RATEIOICMS);

    l.VLR_FCP_UF_DEST = c2(pct(b, l.POR_FCP_UF_DEST));
    // Destination tax less interstate tax on the same base. For 1000.00 at 18 and 12 it is 180.00
    // - 120.00 = 60.00; an 80 share gives the destination 48.00 and the sender 12.00.
    const Currency d = pct(b, rd) - pct(l.VLR_BC_ICMS, inter.value_or(Currency()));
    // A destination rate below the interstate one makes the difference negative, and the share
    // becomes zero instead of a credit.
    const Currency dest = max0(c2(pct(d, partilha)));
    // An issuer opting for Simples has no sender's part; the destination's part is unaffected.
    const Currency remet = shared::OpcaoSimples(m_ctx.emitente.SIMPLES) == shared::TOpcaoSimples::Optante
                               ? Currency()
                               : max0(c2(pct(d, kCem - partilha)));
    // For the internal FCP the sharing fields are zeroed and only the FCP values remain. The
    // interstate rate becomes an explicit 0 here, not an empty value.
    l.ALIQ_ICMS_DEST = interno ? Currency() : rd;
    l.VLR_BC_ICMS_DEST = interno ? Currency() : b;
    l.ALIQ_INTEREST = interno ? std::optional<Currency>(Currency()) : inter;
    l.POR_PARTILHA = interno ? Currency() : partilha;
    l.VLR_ICMS_DEST = interno ? Currency() : dest;
    l.VLR_ICMS_REMET = interno ? Currency() : remet;
    l.VLR_BC_FCP_UF_DEST = c2(l.VLR_BC_ICMS);
    // An interstate line is marked even when its amounts are zero, while an internal one needs a
    // positive FCP: 2 percent of 1000.00 gives 20.00 and "S".
    l.PARTILHA = (!interno || l.VLR_FCP_UF_DEST > Currency()) ? QStringLiteral("S") : QString();
}

// Works on its own copies of the lines, header and status and moves them into the result, so the
// caller must take the outcome from there. ICMS, ST and IPI amounts are left as typed; PIS and
// COFINS are still computed.
TResultadoImpostos TCalculoImpostosNFVenda::CalculaImpostosManuais(std::vector<TLinhaImpostos> linhas,
                                                                   TCabecalhoImpostos cab,
                                                                   TEstadoImpostos estado) const
{
    TResultadoImpostos r;
    r.editaImpostosCabecalho = true;
    const auto &par = m_ctx.parametros;

    // 4.
    {
        Currency prod;
        for (const auto &l : linhas)
            prod += l.VLR_TOTPROD;
        cab.VLR_TOTPROD = c2(prod);
        cab.VLR_TOTAL = cab.VLR_TOTPROD;
    }
    // 5.
    const TNaturezaImpostos *nat = m_ctx.natureza ? &*m_ctx.natureza : nullptr;
    const TTaxaUF *taxaNat = nat ? m_ctx.taxa(nat->ID_CTI) : nullptr;
    // Both stay zero without a nature or its rate code, which also keeps the products' own rates
    // from being used in step 11.
    Currency aliqNat, porBcNat;
    if (nat && taxaNat) {
        aliqNat = taxaNat->aliquota(estado.sEstado);
        porBcNat = basesDaTaxa(*taxaNat, estado.ufEmitente, estado.sEstado, estado.sEstado).icms;
    }
    // 6, 7.
    cab.BASEICMS = cab.VLR_ICMS = cab.VLR_IPI = cab.BASEICMSST = cab.VLR_ICMS_ST = Currency();
    Currency descontos, totais;
    // Remembers the kind of the line by index for step 11, so lines must not be added, removed or
    // reordered between the two loops.
    std::vector<bool> produto(linhas.size());
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const auto &l = linhas[i];
        produto[i] = ItemNaoEhServico(l);
        cab.BASEICMS += l.VLR_BC_ICMS;
        cab.VLR_ICMS += l.VLR_ICMS;
        cab.VLR_IPI += l.VLR_IPI;
        cab.BASEICMSST += l.VLR_BC_ICMS_ST;
        cab.VLR_ICMS_ST += l.VLR_ICMS_ST;
        // The tax sums above take in service lines too; discounts and totals count goods only.
        if (produto[i]) {
            descontos += l.VLR_DESC;
            totais += l.VLR_TOTAL;
        }
    }
    // With the service total at zero, services add nothing to the final sum in step 14.
    cab.BASEISS = cab.VLR_ISS = cab.VLR_TOTSERV = Currency();
    // 8, 9.
    if (!linhas.empty() && !linhas.back().IMPORTACAO_TIPO.trimmed().isEmpty())
        rateiaDesconto(linhas, cab, r.avisos);
    else
        cab.VLR_DESC = descontos;
    // The discount is added back because step 14 subtracts it: line totals of 90.00 with 10.00 of
    // discount give 100.00 here.
    cab.VLR_TOTPROD = descontos + totais;
    // 13 (before the spreading, as in the automatic run), 10.
    regraFrete(m_ctx, cab, estado, r.avisos);
    // Must precede step 11, whose PIS and COFINS bases add the line's share of freight, insurance
    // and expenses.
    rateiaDespesas(linhas, cab);

    // 11.
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        auto &l = linhas[i];
        Currency aliq = aliqNat, porBc = porBcNat;
        if (produto[i]) {
            TProdutoImpostos p;
            // An unknown product leaves p with its default codes.
            if (const auto it = m_ctx.produtos.find(l.ID_IDENTIFICADOR); it != m_ctx.produtos.end())
                p = it->second;
            const bool usaCfe =
                (estado.naoContribuinte || estado.isento) && par.TAXA_CFE_NFVENDA == QLatin1String("1");
            const QString codigo = (usaCfe ? p.ID_CTI_CFE : p.ID_CTI).trimmed();
            const TTaxaUF *t = codigo.isEmpty() ? nullptr : m_ctx.taxa(codigo);
            // The product's rate replaces the nature's only when the nature's is positive. Under a
            // nature at 0, a product at 18 still gets 0.
            if (t && aliqNat > Currency()) {
                aliq = t->aliquota(estado.sEstado);
                porBc = basesDaTaxa(*t, estado.ufEmitente, estado.sEstado, estado.sEstado).icms;
            }
            // Only the percentages are refreshed; the typed VLR_ICMS is not recalculated from
            // them.
            l.POR_ICMS = aliq;
            l.POR_BC_ICMS = porBc;
        }
        // The base percentage reduces the goods' value but not the additions: 200.00 at 50 percent
        // plus 10.00 of freight gives 110.00, and a PIS of 1.65 on it gives 1.82.
        l.VLR_BC_PIS = c2(pct(l.VLR_TOTAL, l.POR_BC_PIS) + l.VLR_FRETE + l.VLR_SEGURO + l.VLR_DESPESA);
        l.VLR_BC_COFINS = c2(pct(l.VLR_TOTAL, l.POR_BC_COFINS) + l.VLR_FRETE + l.VLR_SEGURO + l.VLR_DESPESA);
        // A line marked "S" keeps its typed PIS and COFINS, though its bases were refreshed above;
        // the sums below include it either way.
        if (l.VALOR_PIS_COFINS_MANUAL != QLatin1String("S")) {
            l.VLR_PIS = c2(pct(l.VLR_BC_PIS, l.POR_PIS));
            l.VLR_COFINS = c2(pct(l.VLR_BC_COFINS, l.POR_COFINS));
        }
        r.somas.pis += l.VLR_PIS;
        r.somas.cofins += l.VLR_COFINS;
    }

    // 14.
    const int cp = par.CASAS_DEC_PRECO;
    // The terms are rounded to the price decimals before adding, and the sum to cents. Products
    // 1000.00, freight 20.00, IPI 50.00 and ST 30.00 less 100.00 of discount give 1000.00. The
    // ICMS is no term of its own, being contained in the price.
    cab.VLR_TOTAL = c2(arredondaPreco(cab.VLR_TOTPROD, cp) + arredondaPreco(cab.VLR_TOTSERV, cp) +
                       arredondaPreco(cab.VLR_FRETE, cp) + arredondaPreco(cab.VLR_SEGURO, cp) +
                       arredondaPreco(cab.VLR_IPI, cp) + arredondaPreco(cab.VLR_ICMS_ST, cp) +
                       arredondaPreco(cab.VLR_DESP, cp) - arredondaPreco(cab.VLR_DESC, cp));

    r.linhas = std::move(linhas);
    r.cabecalho = std::move(cab);
    r.estado = std::move(estado);
    return r;
}

} // namespace tavil::backoffice::sale

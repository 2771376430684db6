// The sale invoice's save: the lines with their tax rows, observations and commissions.
#include "backoffice/documents/sale/save/gravacao_nfvenda_impl.h"

#include <set>

#include "platform/db/query_batches.h"
#include "shared/routines/taxes/document_amounts.h"

namespace tavil::backoffice::sale_save {

using L = CampoLinha;

// Applies one of the product's four stored rates to a line value: a rate of 13.45 on 200.00 gives
// 26.90. The product must have been read by leTaxasDosProdutos first, because at() throws for an
// unknown key, and tipo must be 0 to 3, as it indexes the array directly.
Currency TGravacaoNFVenda::Impl::tributoIBPT(int idIdent, int tipo, Currency valorItem)
{
    return valorItem.multiplied(taxasIBPT.at(idIdent)[std::size_t(tipo)]).divided(Currency(100));
}

// The approximate-tax rates of the lines' products (the rate is the tax of 100,00) and, when the sale pays
// commission, their groups' commission rates: each read once for every product of the save, the rates in
// the same read of the products as the approximate taxes when those are read.
void TGravacaoNFVenda::Impl::leTaxasDosProdutos(const std::vector<int> &produtos)
{
    // The same test opens gravaComissao, so the two must agree. formaPagamento and idNatOpe have
    // to be taken from the header before this method runs.
    const bool comissao = formaPagamento != 1;
    std::optional<std::map<int, std::optional<Currency>>> comissoes;
    // The commission map is requested by passing its address, and a null pointer means the sale
    // pays none. The optional stays empty when the call did not read the products, which sends the
    // code to the separate query further down.
    taxasIBPT =
        shared::AliquotasTributosIBPT(produtos, idNatOpe, &g.m_conexao, &t, comissao ? &comissoes : nullptr);
    // The loop holds references, so the rates are rewritten in place and tributoIBPT works on the
    // rewritten values.
    for (auto &[idIdent, taxas] : taxasIBPT)
        for (Currency &taxa : taxas)
            taxa = Currency(100).multiplied(taxa).divided(Currency(100));
    if (!comissao)
        return;
    // Seeding the products first gives the map three states: an empty outer optional is a product
    // that no read returned as active, an empty inner one is a group without a rate, and a value
    // is the group's rate. gravaComissao treats the three differently.
    for (const int idIdent : produtos)
        comissaoGrupo[idIdent] = std::nullopt; // not active: no commission
    // Assigning an inner optional fills the outer one even when the rate is null, so a product
    // found here counts as active with no group rate.
    if (comissoes) {
        for (const auto &[idIdent, taxa] : *comissoes)
            comissaoGrupo[idIdent] = taxa;
        return;
    }
    // Fallback for when the tax call left the commissions unread. It runs on the save's
    // transaction, and products that are not active return no row and keep their seeded state.
    platform::db::ConsultaPorLotes(
        g.m_conexao, t,
        QStringLiteral(
            "select I.ID_IDENTIFICADOR, E.POR_COMISSAO from TB_ESTOQUE E join TB_EST_IDENTIFICADOR "
            "I on I.ID_ESTOQUE = E.ID_ESTOQUE where I.ID_IDENTIFICADOR in (%1) and E.STATUS = 'A'"),
        produtos,
        [&](Query &q) {
            // The check below looks at the outer optional, so a first row with a null rate also
            // counts as read and later rows of the same product do not replace it.
            auto &taxa = comissaoGrupo[q.field(0).asInteger()];
            if (!taxa) // the first row of a product
                taxa = q.field(1).isNull() ? std::optional<Currency>()
                                           : std::optional<Currency>(q.field(1).asCurrency());
        },
        platform::db::kValoresPorLoteDocumento);
}

// The line's EST_BX, or the write-off kind of its CFOP when the line has none.
QString TGravacaoNFVenda::Impl::estBxDaLinha()
{
    // The line's own value wins over the CFOP's. gravaLinha stores the result and gravaItens asks
    // again to decide on stock, so both must come through here to agree.
    const QString &estBx = linha->texto(L::EST_BX);
    if (!estBx.isEmpty())
        return estBx;
    const QString &cfop = linha->texto(L::CFOP);
    // The answers are kept by CFOP for the whole save, so many lines with one CFOP cost a single
    // lookup, and the second call for the same line costs none.
    auto b = baixaCFOP.find(cfop);
    if (b == baixaCFOP.end())
        b = baixaCFOP.emplace(cfop, shared::TipoBaixaEstoqueCFOP(cfop, g.m_conexao, &t)).first;
    return b->second;
}

namespace {

// The columns of the line's row written from its own values, in their order.
const char *const kColunasDaLinha[] = {
    "ID_NFVITEM",   "ID_IDENTIFICADOR", "ID_NFVENDA",     "NUM_ITEM",     "TPOP",           "VLR_TOTAL",
    "VLR_FRETE",    "VLR_SEGURO",       "VLR_DESPESA",    "VLR_UNIT",     "CSOSN",          "VLR_TOTTRIB",
    "VLR_TRIB_FED", "VLR_TRIB_EST",     "VLR_TRIB_MUN",   "VLR_ICM_DESO", "ID_MOTIVO_DESO", "EST_BX",
    "ID_TAB_PRECO", "QTD_ATACADO",      "TP_PRC_ATACADO", "ID_KIT",       "ID_TRIBUTACAO",  "ITEM_COMPRA"};
// Then the fields copied into the column of the same name.
const L kCopiados[] = {L::QTD_ITEM,
                       L::VLR_TOTAL_ORIGINAL,
                       L::VLR_DESC,
                       L::VLR_CUSTO,
                       L::VLR_MEDIO,
                       L::PRC_LISTA,
                       L::RET_PIS_COF_CSLL,
                       L::RET_IRRF,
                       L::PORC_DIFERIMENTO,
                       L::UNI_MEDIDA,
                       L::INCLUIR_FATURA,
                       L::IMP_MANUAL,
                       L::NPED_DAV,
                       L::VALOR_PIS_COFINS_MANUAL,
                       L::CHASSI,
                       L::NUMERO_MOTOR,
                       L::SERIE_VEICULO,
                       L::ANO_MODELO,
                       L::ANO_FABRICACAO,
                       L::COD_MARCA_MODELO,
                       L::POTENCIA_VEICULO,
                       L::CILINDRADA_VEICULO,
                       L::TIPO_PINTURA_VEICULO,
                       L::COD_COR_VEICULO,
                       L::DESC_COR_VEICULO,
                       L::VIN,
                       L::tpVeic,
                       L::espVeic,
                       L::condVeic,
                       L::tpComb,
                       L::tpRest,
                       L::cCorDENTRAN,
                       L::ITEM_DAV,
                       L::CAP_LOTACAO_VEICULO,
                       L::DIST_ENTRE_EIXO,
                       L::CAPACIDADE_TRACAO,
                       L::PESO_LIQ_VEICULO,
                       L::PESO_BRUTO_VEICULO};
// Then the texts written as NULL when empty.
const L kTextosOuNulo[] = {L::CF, L::COD_ENQ, L::COD_BASE, L::CFOP, L::NPED_COMPRA, L::FCI, L::REFERENCIA};

} // namespace

// Inserts the TB_NFV_ITEM row of the line held in linha and returns its new key, which the child
// rows need. numItem is the line's position in the saved invoice, which can differ from the
// NUM_ITEM the form holds.
int TGravacaoNFVenda::Impl::gravaLinha(int numItem)
{
    const TLinhaGravacaoNFVenda &l = *linha;
    // Keys come from the block gravaItens reserved. With three lines and a generator answer of 12,
    // the first is 12 - 3 + 1 = 10, and the lines get 10, 11 and 12. Calling this more often than
    // there are reserved lines would use keys outside the block.
    const int idItem = proximoIdItem++;
    const QString estBx = estBxDaLinha();
    const int idIdent = l.inteiro(L::ID_IDENTIFICADOR);
    const Currency total = l.valor(L::VLR_TOTAL);
    // The statement's text, the same for every line: made once.
    static const QString kInsercao = [] {
        QStringList colunas;
        for (const char *c : kColunasDaLinha)
            colunas << QString::fromLatin1(c);
        // Upper-cased because this list has mixed-case entries such as tpVeic. The parameter names
        // are built from the same strings, so a column and its parameter stay alike.
        for (const L c : kCopiados)
            colunas << QString::fromLatin1(TLinhaGravacaoNFVenda::nome(c)).toUpper();
        for (const L c : kTextosOuNulo)
            colunas << QString::fromLatin1(TLinhaGravacaoNFVenda::nome(c));
        // Parameters appear in the text just once, in the values list, so their order is the
        // column order that the positional binding below relies on.
        QStringList params;
        for (const auto &c : colunas)
            params << QLatin1Char(':') + c;
        return QStringLiteral("insert into TB_NFV_ITEM (%1) values (%2)")
            .arg(colunas.join(QLatin1Char(',')), params.join(QLatin1Char(',')));
    }();
    executaEmOrdem(
        prep, kInsercao,
        [&](Query &q, Param *const *param) {
            // Each column in the order of kColunasDaLinha, kCopiados and kTextosOuNulo.
            int k = 0;
            // Hands out the next parameter and moves on. Both branches of a condition must
            // therefore take the same number of parameters, or the later columns would receive
            // their neighbours' values.
            const auto p = [&]() -> Param & { return *param[k++]; };
            p().setInteger(idItem);
            p().setInteger(idIdent);
            p().setInteger(id);
            p().setInteger(numItem);
            textoOuNulo(p(), l.texto(L::TPOPVEIC));
            // VLR_TOTAL is stored before the discount: a line total of 90.00 with a discount of
            // 10.00 is written as 100.00. The approximate taxes below are still computed on the
            // 90.00.
            p().setCurrency(total + l.valor(L::VLR_DESC));
            for (const L c : {L::VLR_FRETE, L::VLR_SEGURO, L::VLR_DESPESA})
                p().setCurrency(centavos(l.valor(c)));
            // The unit price as the store shows prices: rounded to its price decimals.
            p().setCurrency(l.valor(L::VLR_UNIT).rounded(std::clamp(shared::CasasDecimaisPreco, 0, 4)));
            // The CSOSN is kept just for an issuer that opted for Simples. The other branch still
            // takes the parameter, so the position advances.
            if (simples == shared::TOpcaoSimples::Optante)
                textoOuNulo(p(), l.texto(L::CSOSN));
            else
                p().setNull();
            // The four types fall on VLR_TOTTRIB, VLR_TRIB_FED, VLR_TRIB_EST and VLR_TRIB_MUN, in
            // the order kColunasDaLinha names them. Reordering those columns means reordering the
            // rates too.
            for (int tipo = 0; tipo < 4; ++tipo)
                p().setCurrency(tributoIBPT(idIdent, tipo, total));
            // A zero or negative relieved amount is stored as NULL, not as 0.
            const Currency deso = l.valor(L::VLR_ICM_DESO);
            if (deso > Currency())
                p().setCurrency(deso);
            else
                p().setNull();
            // Held by reference because it is set twice, while a second p() would take the next
            // column. The minimum of 0 lets reason 0 through, and the null check afterwards keeps
            // an unfilled field from being stored as that 0.
            Param &motivo = p();
            inteiroOuNulo(motivo, l.inteiro(L::ID_MOTIVO_DESO), 0);
            if (l.nulo(L::ID_MOTIVO_DESO))
                motivo.setNull();
            p().setString(estBx);
            // With the default minimum of 1, a price table of 0 or less becomes NULL. The kit and
            // the taxation below follow the same rule.
            inteiroOuNulo(p(), l.inteiro(L::ID_TAB_PRECO));
            // The wholesale quantity and its price type go together: without a positive quantity
            // both are NULL, whatever type the line holds.
            if (l.valor(L::QTD_ATACADO_ITEM) > Currency()) {
                p().setCurrency(l.valor(L::QTD_ATACADO_ITEM));
                p().setInteger(l.inteiro(L::TP_PRC_ATACADO));
            } else {
                p().setNull();
                p().setNull();
            }
            inteiroOuNulo(p(), l.inteiro(L::ID_KIT));
            inteiroOuNulo(p(), l.inteiro(L::ID_TRIBUTACAO));
            l.copia(p(), L::ITEM_COMPRA);
            for (const L c : kCopiados)
                l.copia(p(), c);
            for (const L c : kTextosOuNulo)
                textoOuNulo(p(), l.texto(c));
            // Catches a column added to a list without its binding, or the reverse, before the
            // statement runs. It compares counts alone, so the order of the calls above has to be
            // kept by hand. A DbError is thrown because executaEmOrdem turns that into the step's
            // failure.
            if (k != q.paramNames().size())
                throw DbError(QStringLiteral("Parâmetros da linha fora de ordem."));
        },
        QStringLiteral("Erro na gravação da tabela de itens."));
    return idItem;
}

// Writes the line's child rows under the key gravaLinha returned, each table just when the line
// has data for it. The adjusting functions given to insereFilha run after the fields are copied,
// so what they set replaces the copied value.
void TGravacaoNFVenda::Impl::gravaFilhas(int idItem)
{
    const TLinhaGravacaoNFVenda &l = *linha;
    const auto &e = g.m_dados.estado;
    // Item type 9 is a service: it gets the ISS row, and neither the ICMS row nor the interstate
    // sharing row.
    const bool ehServico = l.inteiro(L::ID_TIPO_ITEM) == 9;
    if (l.valor(L::ALIQ_ST_DEST) > Currency()) {
        // When the line has no positive VLR_ICMS_ST, the amount and the base are both taken from
        // the _DG fields, so the two come from the same source. The row itself depends on the
        // destination rate, not on the amount.
        const bool usaDigitado = l.valor(L::VLR_ICMS_ST) <= Currency();
        insereFilha(
            prep, l, idItem, "TB_NFV_ITEM_ST",
            {{"ALIQ_ST_DEST", L::ALIQ_ST_DEST},
             {"ALIQ_ST_ORIG", L::ALIQ_ST_ORIG},
             {"MVA", L::MVA},
             {"INFORMA_ST", L::INFORMA_ST},
             {"POR_BC_ICMS_ST", L::POR_BC_ICMS_ST},
             {"VLR_ICMS_SUBSTITUTO", L::VLR_ICMS_SUBSTITUTO},
             {"VLR_ST", L::VLR_ICMS_ST},
             {"VLR_BC_ICMS_ST", L::VLR_BC_ICMS_ST},
             {"ICMS_EFETIVO", L::ICMS_EFETIVO}},
            QStringLiteral("Erro na gravação da tabela de Itens (ST)."), [&](Query &q) {
                if (usaDigitado) {
                    q.param(QStringLiteral("VLR_ST")).setCurrency(centavos(l.valor(L::VLR_ICMS_ST_DG)));
                    q.param(QStringLiteral("VLR_BC_ICMS_ST")).setCurrency(l.valor(L::VLR_BC_ICMS_ST_DG));
                }
                // Whatever is not S, including an empty text, is stored as N.
                const QString &ef = l.texto(L::ICMS_EFETIVO);
                q.param(QStringLiteral("ICMS_EFETIVO"))
                    .setString(ef == QLatin1String("S") ? ef : QStringLiteral("N"));
            });
    }
    if (!ehServico) {
        // An issuer taxed under Simples still gets its ICMS row with the CST and benefit code, but
        // the rate, base and tax are zeroed and the base share is set to 100. CSOSN 900 is the
        // exception and keeps the line's figures.
        const bool zera = shared::TributacaoPeloSimples(simples, e.FEmitente_CRT) &&
                          l.texto(L::CSOSN) != QLatin1String("900");
        insereFilha(prep, l, idItem, "TB_NFV_ITEM_ICMS",
                    {{"CST_ICMS", L::CST},
                     {"COD_BENEFICIO", L::COD_BENEF},
                     {"ALIQ_ICMS", L::POR_ICMS},
                     {"POR_BC_ICMS", L::POR_BC_ICMS},
                     {"VLR_BC_ICMS", L::VLR_BC_ICMS},
                     {"VLR_ICMS", L::VLR_ICMS}},
                    QStringLiteral("Erro na gravação da tabela de Vendas (itens-ICMS)."), [&](Query &q) {
                        if (zera) {
                            q.param(QStringLiteral("ALIQ_ICMS")).setCurrency(Currency());
                            q.param(QStringLiteral("POR_BC_ICMS")).setCurrency(Currency(100));
                            q.param(QStringLiteral("VLR_BC_ICMS")).setCurrency(Currency());
                            q.param(QStringLiteral("VLR_ICMS")).setCurrency(Currency());
                        }
                    });
    }
    // COFINS and PIS: the rate, the CST and the base's share, amount and base (zeroed for CST 05 when the
    // store asks so).
    struct Contribuicao
    {
        // The two arrays run in parallel: campos[k] feeds colunas[k]. Position 1 must be the CST,
        // tested below, and positions 2 to 4 the share, amount and base, which are the ones
        // zeroed.
        const char *tabela;
        const char *colunas[5];
        L campos[5];
        const char *mensagem;
    };
    static const Contribuicao kContribuicoes[] = {
        {"TB_NFV_ITEM_COFINS",
         {"ALIQ_COFINS", "CST_COFINS", "POR_BC_COFINS", "VLR_COFINS", "VLR_BC_COFINS"},
         {L::POR_COFINS, L::CST_COFINS, L::POR_BC_COFINS, L::VLR_COFINS, L::VLR_BC_COFINS},
         "Erro na gravação da tabela de Vendas (itens-Cofins)."},
        {"TB_NFV_ITEM_PIS",
         {"ALIQ_PIS", "CST_PIS", "POR_BC_PIS", "VLR_PIS", "VLR_BC_PIS"},
         {L::POR_PIS, L::CST_PIS, L::POR_BC_PIS, L::VLR_PIS, L::VLR_BC_PIS},
         "Erro na gravação da tabela de Vendas (itens-PIS)."}};
    for (const Contribuicao &c : kContribuicoes) {
        // A line without a CST gets no row for that contribution, even if it carries a rate or an
        // amount.
        const QString &cst = l.texto(c.campos[1]);
        if (cst.isEmpty())
            continue;
        // Zeroing leaves the rate and the CST as the line has them, since the loop starts at
        // position 2.
        const bool zera = e.bZerarPISCOFINS_CST05 && cst == QLatin1String("05");
        insereFilha(prep, l, idItem, c.tabela,
                    {{c.colunas[0], c.campos[0]},
                     {c.colunas[1], c.campos[1]},
                     {c.colunas[2], c.campos[2]},
                     {c.colunas[3], c.campos[3]},
                     {c.colunas[4], c.campos[4]}},
                    QString::fromUtf8(c.mensagem), [&](Query &q) {
                        if (zera)
                            for (int k = 2; k < 5; ++k)
                                q.param(QString::fromLatin1(c.colunas[k])).setCurrency(Currency());
                    });
    }
    // Either a CST or a positive amount is enough, so an untaxed item with a CST still records it.
    if (!l.texto(L::CST_IPI).isEmpty() || l.valor(L::VLR_IPI) > Currency())
        insereFilha(prep, l, idItem, "TB_NFV_ITEM_IPI",
                    {{"ALIQ_IPI", L::POR_IPI},
                     {"CST_IPI", L::CST_IPI},
                     {"VLR_IPI", L::VLR_IPI},
                     {"VLR_BC_IPI", L::VLR_BC_IPI},
                     {"CENQ", L::CENQ}},
                    QStringLiteral("Erro na gravação da tabela de Vendas (itens-IPI)."),
                    [&](Query &q) { textoOuNulo(q.param(QStringLiteral("CENQ")), l.texto(L::CENQ)); });
    const bool partilha = l.texto(L::PARTILHA) == QLatin1String("S");
    // On a line with interstate sharing the destination's FCP is stored in the sharing row
    // instead, from the POR_FCP_UF_DEST and VLR_FCP_UF_DEST fields. Otherwise one positive rate
    // among the three is enough to write all nine columns.
    if (!partilha && (l.valor(L::POR_FCP) > Currency() || l.valor(L::POR_FCP_ST) > Currency() ||
                      l.valor(L::POR_FCP_ST_RET) > Currency()))
        insereFilha(prep, l, idItem, "TB_NFV_ITEM_FCP",
                    {{"VLR_BC_FCP", L::VLR_BC_FCP},
                     {"POR_FCP", L::POR_FCP},
                     {"VLR_FCP", L::VLR_FCP},
                     {"VLR_BC_FCP_ST", L::VLR_BC_FCP_ST},
                     {"POR_FCP_ST", L::POR_FCP_ST},
                     {"VLR_FCP_ST", L::VLR_FCP_ST},
                     {"VLR_BC_FCP_ST_RET", L::VLR_BC_FCP_ST_RET},
                     {"POR_FCP_ST_RET", L::POR_FCP_ST_RET},
                     {"VLR_FCP_ST_RET", L::VLR_FCP_ST_RET}},
                    QStringLiteral("Erro na gravação da tabela de Vendas (itens-FCP)."), [&](Query &q) {
                        q.param(QStringLiteral("VLR_FCP")).setCurrency(centavos(l.valor(L::VLR_FCP)));
                        q.param(QStringLiteral("VLR_FCP_ST")).setCurrency(centavos(l.valor(L::VLR_FCP_ST)));
                        // An ST rate without an ST base is stored as 0.
                        if (l.valor(L::VLR_BC_FCP_ST) <= Currency())
                            q.param(QStringLiteral("POR_FCP_ST")).setCurrency(Currency());
                    });
    // The first character of the CST is the origin of the goods, so the test reads the two after
    // it: both 015 and 115 match. A bare 15 would not, since skipping its first character leaves
    // 5.
    if (l.texto(L::CST).mid(1, 2) == QLatin1String("15")) {
        // The ad rem rate of the fuel's retained ICMS comes from the product's fuel data.
        const std::optional<Currency> adRem =
            le(QStringLiteral("select ADREMRET from TB_EST_PRODUTO_COMBUSTIVEL where ID_IDENTIFICADOR = :ID"),
               l.inteiro(L::ID_IDENTIFICADOR));
        executa(
            prep,
            QStringLiteral("insert into TB_NFV_ITEM_COMBUSTIVEL (ID_NFVITEM, AD_REM_ICMS_RETEM, "
                           "VLR_ICMS_MONO_RETEM) values (:ID_NFVITEM, :AD_REM, :MONO)"),
            [&](Query &q) {
                q.param(QStringLiteral("ID_NFVITEM")).setInteger(idItem);
                // With no rate on file the parameter stays unbound. The prepared statement is
                // shared by the lines, but its parameters are cleared before each use, so the
                // previous line's rate does not carry over.
                if (adRem)
                    q.param(QStringLiteral("AD_REM")).setCurrency(*adRem);
                l.copia(q.param(QStringLiteral("MONO")), L::VLR_ICMS_MONO_RETEN);
            },
            QStringLiteral("Erro na gravação da tabela de Vendas (itens-combustível)."));
    }
    if (ehServico)
        insereFilha(prep, l, idItem, "TB_NFV_ITEM_ISS",
                    {{"ALIQ_ISS", L::ISS},
                     {"RET_INSS", L::RET_INSS},
                     {"RET_CSLL", L::RET_CSLL},
                     {"RET_IRRF", L::RET_IRRF},
                     {"VLR_ISS", L::VLR_ISS},
                     {"VLR_BC_ISS", L::VLR_BC_ISS}},
                    QStringLiteral("Erro na gravação da tabela de Vendas (itens-ISS)."));
    // Depends on the commission data leTaxasDosProdutos loaded, and may edit the current dataset
    // record, so the dataset must still stand on this line.
    gravaComissao(idItem);
    if (!l.texto(L::OBSERVACAO).isEmpty())
        executa(
            prep,
            QStringLiteral(
                "insert into TB_NFV_ITEM_OBSERV (ID_NFVITEM,OBSERVACAO) values (:ID_NFVITEM,:OBSERVACAO)"),
            [&](Query &q) {
                q.param(QStringLiteral("ID_NFVITEM")).setInteger(idItem);
                q.param(QStringLiteral("OBSERVACAO")).setTextBlob(l.texto(L::OBSERVACAO));
            },
            QStringLiteral("Erro na gravação da observações do item."));
    // the export row holds whatever of the export data the line carries (a taxable quantity or unit price
    // typed alone included)
    if (!l.texto(L::NDRAW).trimmed().isEmpty() || !l.texto(L::NRE).trimmed().isEmpty() ||
        !l.texto(L::CHNFE).trimmed().isEmpty() || !l.nulo(L::QEXPORT) || !l.nulo(L::QTD_TRIBUTAVEL) ||
        !l.nulo(L::VLR_UNIT_TRIBUTAVEL))
        insereFilha(prep, l, idItem, "TB_NFV_ITEM_EXPORTACAO",
                    {{"NDRAW", L::NDRAW},
                     {"NRE", L::NRE},
                     {"CHNFE", L::CHNFE},
                     {"QEXPORT", L::QEXPORT},
                     {"QTD_TRIBUTAVEL", L::QTD_TRIBUTAVEL},
                     {"VLR_UNIT_TRIBUTAVEL", L::VLR_UNIT_TRIBUTAVEL}},
                    QStringLiteral("Erro na gravação da tabela de itens de exportação."));
    // Both a null and -1 mean that the line has no weapon; type 0 is a valid one and is written.
    if (!l.nulo(L::ARMA_TIPO) && l.inteiro(L::ARMA_TIPO) != -1)
        insereFilha(prep, l, idItem, "TB_NFV_ITEM_ARMA",
                    {{"TIPO", L::ARMA_TIPO},
                     {"NUMERO_SERIE", L::ARMA_NUMERO_SERIE},
                     {"NUMERO_SERIE_CANO", L::ARMA_NUMERO_SERIE_CANO},
                     {"DESCRICAO", L::ARMA_DESCRICAO}},
                    QStringLiteral("Erro na gravação da tabela de Armas."));
    // the purchase line returned ("C": the returned document is a purchase)
    if (l.inteiro(L::ID_ITEM_DEVOLUCAO) > 0)
        executa(
            prep,
            QStringLiteral("insert into TB_NFV_ITEM_DEVOLUCAO (ID_NFVITEM, ID_ITEM, TIPO_DOCTO, QTD_ITEM) "
                           "values (:ID_NFVITEM, :ID_ITEM, 'C', :QTD_ITEM)"),
            [&](Query &q) {
                // This branch comes first: a line with a returned item gets this row and no
                // TB_NFV_ITEM_NFCOMPRA row, even when it also names an imported purchase item.
                q.param(QStringLiteral("ID_NFVITEM")).setInteger(idItem);
                l.copia(q.param(QStringLiteral("ID_ITEM")), L::ID_ITEM_DEVOLUCAO);
                l.copia(q.param(QStringLiteral("QTD_ITEM")), L::QTD_ITEM);
            },
            QStringLiteral("Erro na gravação da tabela de Devolução."));
    else if (l.inteiro(L::ID_ITEM_NFC) > 0)
        insereFilha(prep, l, idItem, "TB_NFV_ITEM_NFCOMPRA",
                    {{"ID_ITEM", L::ID_ITEM_NFC}, {"QTD_ITEM", L::QTD_ITEM}},
                    QStringLiteral("Erro na gravação da tabela de Itens Importados da Compra."));
    // The interstate sharing (DIFAL): a failure fails the save, so no NF-e goes without its ICMSUFDest.
    if (!ehServico && partilha)
        insereFilha(prep, l, idItem, "TB_NFV_ITEM_ICMS_PARTILHA",
                    {{"VLR_BC_ICMS_DEST", L::VLR_BC_ICMS_DEST},
                     {"POR_FCP", L::POR_FCP_UF_DEST},
                     {"ALIQ_ICMS_DEST", L::ALIQ_ICMS_DEST},
                     {"ALIQ_INTEREST", L::ALIQ_INTEREST},
                     {"POR_PARTILHA", L::POR_PARTILHA},
                     {"VLR_FCP", L::VLR_FCP_UF_DEST},
                     {"VLR_ICMS_DEST", L::VLR_ICMS_DEST},
                     {"VLR_ICMS_REMET", L::VLR_ICMS_REMET},
                     {"VLR_BC_FCP_UF_DEST", L::VLR_BC_FCP_UF_DEST}},
                    QStringLiteral("Erro na gravação da tabela de partilha."));
}

// The first column of a one-key query on the save's transaction (none: no row or null).
std::optional<Currency> TGravacaoNFVenda::Impl::le(const QString &sql, int chave,
                                                   const std::function<void(Query &)> &liga)
{
    // The statement must name its key parameter ID. A database error leaves here as a DbError,
    // without the step message that executa adds.
    Query &q = prep.obtem(sql);
    // The query object is reused between calls and may still be open on the previous result, so it
    // is closed before new values are bound.
    q.close();
    q.param(QStringLiteral("ID")).setInteger(chave);
    if (liga)
        liga(q);
    q.open();
    // No row and a null column give the same answer, so callers cannot tell them apart; those in
    // gravaComissao replace it with 0.
    if (q.eof() || q.field(0).isNull())
        return std::nullopt;
    return q.field(0).asCurrency();
}

// The seller's commission on the line: the product group's rate, or, when the group has none, the
// seller's rate for the kind of sale (1 cash, 2 instalments, 3 card), applied to the nature's base.
// Nothing for the payment form 1; a group rate of 0 or less pays none.
void TGravacaoNFVenda::Impl::gravaComissao(int idItem)
{
    const int forma = formaPagamento;
    if (forma == 1)
        return;
    // Payment form 4 is tested first, so a card sale in instalments is kind 3, not 2.
    const int tipo = forma == 4 ? 3 : g.m_contexto.nParcelasPlano != 0 ? 2 : 1;
    const int idIdent = linha->inteiro(L::ID_IDENTIFICADOR);
    // A product missing from the map and one marked as not active both end without a commission
    // row.
    const auto lido = comissaoGrupo.find(idIdent);
    if (lido == comissaoGrupo.end())
        return;
    if (!lido->second)
        return;
    // From here the inner optional decides. A group without a rate lets the seller's rate step in,
    // while a group rate explicitly set to 0 stops at the return below and does not fall back.
    const bool semTaxaGrupo = !*lido->second;
    Currency taxa = semTaxaGrupo ? Currency() : **lido->second;
    if (!semTaxaGrupo && taxa <= Currency())
        return;
    if (taxa == Currency() && vendedor > 0 && idNatOpe > 0) {
        // The seller and the kind of sale are the same for the whole invoice, so one read serves
        // the lines that need it. A missing rate is remembered as 0, which keeps it from being
        // queried again.
        if (!comissaoVendedor)
            comissaoVendedor = le(QStringLiteral("select POR_COMISSAO from TB_FUNC_COMISSAO where "
                                                 "ID_FUNCIONARIO = :ID and ID_COMISSAO = :K"),
                                  vendedor, [&](Query &q) { q.param(QStringLiteral("K")).setInteger(tipo); })
                                   .value_or(Currency());
        taxa = *comissaoVendedor;
    }
    // No rate was found for either the group or the seller. The form's line is cleared too, so it
    // does not go on showing a commission that was not recorded, and it is posted just when there
    // is something to clear.
    if (taxa == Currency()) {
        if (linha->valor(L::POR_COMISSAO) != Currency()) {
            itens.edit();
            itens.fieldByName(QStringLiteral("POR_COMISSAO")).setAsCurrency(Currency());
            itens.post();
        }
        return;
    }
    // Read once, since the nature of operation belongs to the header. A nature without a base
    // counts as 0 and yields no commission.
    if (!baseComissao)
        baseComissao =
            le(QStringLiteral("select BASE_COMISSAO from TB_NAT_OPERACAO where ID_NATOPE = :ID"), idNatOpe)
                .value_or(Currency());
    // The result is still a percentage, the rate scaled by the nature's base: base 50 with rate 4
    // gives 2, and that 2 is what goes into POR_COMISSAO.
    const Currency comissao = *baseComissao * taxa / Currency(100);
    if (comissao <= Currency())
        return;
    executa(
        prep,
        QStringLiteral("insert into TB_NFV_ITEM_COMISSAO (ID_NFVITEM, POR_COMISSAO) values (:ID_NFVITEM, "
                       ":POR_COMISSAO)"),
        [&](Query &q) {
            q.param(QStringLiteral("ID_NFVITEM")).setInteger(idItem);
            q.param(QStringLiteral("POR_COMISSAO")).setCurrency(comissao);
        },
        QStringLiteral("Erro na gravação da tabela de Vendas (itens-comissão)."));
}

// Loads what the lines share, reserves their keys, writes each line with everything that hangs
// from it, and last unlinks the lines removed from a recorded invoice.
void TGravacaoNFVenda::Impl::gravaItens()
{
    // Every line the form holds, the deleted ones too (they are gone with the old rows).
    itens.checkBrowseMode();
    // The loops below address lines by record number, so the filter must be off: it could hide
    // deleted lines and shift the numbers collected in linhas. It is not turned back on here.
    itens.setFiltered(false);
    // The header as posted before the lines, read once.
    idNatOpe = inteiro(cab, "ID_NATOPE");
    formaPagamento = inteiro(cab, "ID_FMAPGTO");
    vendedor = inteiro(cab, "ID_VENDEDOR");
    linha.emplace(itens);
    // These references are taken once and follow the dataset's current record, so they give the
    // values of whichever line setRecNo last selected.
    const auto &identificador = itens.fieldByName("ID_IDENTIFICADOR");
    const auto &situacao = itens.fieldByName("STATUSGRAVACAO");
    std::vector<int> linhas;
    for (int i = 0; i < itens.recordCount(); ++i) {
        itens.setRecNo(i + 1);
        // Lines without a product are left out along with the deleted ones, so neither receives a
        // key or counts in the numbering.
        if (!identificador.isNull() && identificador.asInteger() > 0 &&
            (situacao.isNull() || situacao.asString() != QLatin1String("D")))
            linhas.push_back(i + 1);
    }
    const int total = int(linhas.size());
    // The set drops repeated products: ten lines of the same item lead to one product in the rate
    // reads.
    std::set<int> produtos;
    for (int recNo : linhas) {
        itens.setRecNo(recNo);
        produtos.insert(identificador.asInteger());
    }
    leTaxasDosProdutos(platform::db::Distintos(produtos));
    // One generator call reserves the keys of every line.
    if (total > 0)
        proximoIdItem = shared::GeraNovoCodigo(t, QStringLiteral("GEN_TB_NFV_ITEM_ID"), total) - total + 1;
    int n = 0;
    for (int recNo : linhas) {
        itens.setRecNo(recNo);
        // Refreshes linha from the record just selected. Without it the methods below would write
        // the previous line's values again.
        linha->le();
        ++n;
        if (g.m_observador)
            etapa(TEtapaGravacaoNFVenda::Item, n, total, TextoGravandoItem(n, total));
        const int idItem = gravaLinha(n);
        // The form's own number is kept because the composition, serials, lots and stock locations
        // are tied to it. In that example the second saved line is still looked up as 3.
        const int numItemForm = linha->inteiro(L::NUM_ITEM);
        const bool baixa = estBxDaLinha() == QLatin1String("S");
        gravaComposicao(numItemForm, idItem, baixa);
        gravaFilhas(idItem);
        gravaSeriaisELotes(numItemForm, idItem);
        // Stock locations are posted when the line writes off stock, its product is controlled by
        // location and locais was prepared; a null locais skips the step.
        if (baixa && linha->texto(L::CONTROLA_LOCAIS) == QLatin1String("S") && locais)
            shared::GravaLocaisDoDocumento(*locais, numItemForm, idItem);
        // Pairs the record number with the new key. The dataset itself is not given the key here.
        novosIds.push_back({recNo, idItem});
    }
    // The lines removed from a recorded invoice lose their links to what they produced.
    for (int i = 0; !nova && i < itens.recordCount(); ++i) {
        itens.setRecNo(i + 1);
        // A line added and deleted before it was ever saved has no key of its own, so there is
        // nothing to unlink.
        if (texto(itens, "STATUSGRAVACAO") != QLatin1String("D") || inteiro(itens, "ID_NFVITEM") <= 0)
            continue;
        // Uses the key from the earlier save, still held by the deleted record. The link tables
        // are then cleared by that same key, with one prepared statement per table.
        items::TDMComposicao(g.m_conexao).ExcluirComposicao(t, inteiro(itens, "ID_NFVITEM"));
        for (const char *tabela : kVinculosDaLinha)
            executa(
                prep, QStringLiteral("delete from %1 where ID_NFVITEM = :A").arg(QString::fromLatin1(tabela)),
                [&](Query &q) { q.param(QStringLiteral("A")).setInteger(inteiro(itens, "ID_NFVITEM")); },
                QStringLiteral("Erro na exclusão da tabela de ligação do Pedido de Venda com a Venda"),
                MessageKind::Information);
    }
}

} // namespace tavil::backoffice::sale_save

// The sale invoice's save: the lines with their tax rows, observations and commissions.
#include "backoffice/documents/sale/save/gravacao_nfvenda_impl.h"

namespace tavil::backoffice::sale_save {

Currency TGravacaoNFVenda::Impl::tributoIBPT(int idIdent, int idNatOpe, int tipo, Currency valorItem)
{
    auto it = taxasIBPT.find(idIdent);
    if (it == taxasIBPT.end()) {
        // The rates read at once (one look-up of the product and its rate row, not one per kind).
        std::array<Currency, 4> taxas = shared::AliquotasTributosIBPT(idIdent, idNatOpe, &g.m_conexao, &t);
        for (Currency &taxa : taxas)
            taxa = Currency(100).multiplied(taxa).divided(Currency(100)); // the tax of 100,00
        it = taxasIBPT.emplace(idIdent, taxas).first;
    }
    return valorItem.multiplied(it->second[std::size_t(tipo)]).divided(Currency(100));
}

// The line's EST_BX, or the write-off kind of its CFOP when the line has none.
QString TGravacaoNFVenda::Impl::estBxDaLinha()
{
    const QString estBx = texto(itens, "EST_BX");
    if (!estBx.isEmpty())
        return estBx;
    const QString cfop = texto(itens, "CFOP");
    auto b = baixaCFOP.find(cfop);
    if (b == baixaCFOP.end())
        b = baixaCFOP.emplace(cfop, shared::TipoBaixaEstoqueCFOP(cfop, g.m_conexao, &t)).first;
    return b->second;
}

int TGravacaoNFVenda::Impl::gravaLinha(int numItem)
{
    const int idItem = proximoIdItem++;
    const QString estBx = estBxDaLinha();
    const int idIdent = inteiro(itens, "ID_IDENTIFICADOR");
    const int idNatOpe = inteiro(cab, "ID_NATOPE");
    const Currency total = valor(itens, "VLR_TOTAL");

    static const char *const kCopiados[] = {"QTD_ITEM",
                                            "VLR_TOTAL_ORIGINAL",
                                            "VLR_DESC",
                                            "VLR_CUSTO",
                                            "VLR_MEDIO",
                                            "PRC_LISTA",
                                            "RET_PIS_COF_CSLL",
                                            "RET_IRRF",
                                            "PORC_DIFERIMENTO",
                                            "UNI_MEDIDA",
                                            "INCLUIR_FATURA",
                                            "IMP_MANUAL",
                                            "NPED_DAV",
                                            "VALOR_PIS_COFINS_MANUAL",
                                            "CHASSI",
                                            "NUMERO_MOTOR",
                                            "SERIE_VEICULO",
                                            "ANO_MODELO",
                                            "ANO_FABRICACAO",
                                            "COD_MARCA_MODELO",
                                            "POTENCIA_VEICULO",
                                            "CILINDRADA_VEICULO",
                                            "TIPO_PINTURA_VEICULO",
                                            "COD_COR_VEICULO",
                                            "DESC_COR_VEICULO",
                                            "VIN",
                                            "tpVeic",
                                            "espVeic",
                                            "condVeic",
                                            "tpComb",
                                            "tpRest",
                                            "cCorDENTRAN",
                                            "ITEM_DAV",
                                            "CAP_LOTACAO_VEICULO",
                                            "DIST_ENTRE_EIXO",
                                            "CAPACIDADE_TRACAO",
                                            "PESO_LIQ_VEICULO",
                                            "PESO_BRUTO_VEICULO"};
    static const char *const kTextosOuNulo[] = {"CF",          "COD_ENQ", "COD_BASE",  "CFOP",
                                                "NPED_COMPRA", "FCI",     "REFERENCIA"};
    // The statement's text, the same for every line: made once.
    static const QString kInsercao = [] {
        QStringList colunas{QStringLiteral("ID_NFVITEM"),     QStringLiteral("ID_IDENTIFICADOR"),
                            QStringLiteral("ID_NFVENDA"),     QStringLiteral("NUM_ITEM"),
                            QStringLiteral("TPOP"),           QStringLiteral("VLR_TOTAL"),
                            QStringLiteral("VLR_FRETE"),      QStringLiteral("VLR_SEGURO"),
                            QStringLiteral("VLR_DESPESA"),    QStringLiteral("VLR_UNIT"),
                            QStringLiteral("CSOSN"),          QStringLiteral("VLR_TOTTRIB"),
                            QStringLiteral("VLR_TRIB_FED"),   QStringLiteral("VLR_TRIB_EST"),
                            QStringLiteral("VLR_TRIB_MUN"),   QStringLiteral("VLR_ICM_DESO"),
                            QStringLiteral("ID_MOTIVO_DESO"), QStringLiteral("EST_BX"),
                            QStringLiteral("ID_TAB_PRECO"),   QStringLiteral("QTD_ATACADO"),
                            QStringLiteral("TP_PRC_ATACADO"), QStringLiteral("ID_KIT"),
                            QStringLiteral("ID_TRIBUTACAO"),  QStringLiteral("ITEM_COMPRA")};
        for (const char *c : kCopiados)
            colunas << QString::fromLatin1(c).toUpper();
        for (const char *c : kTextosOuNulo)
            colunas << QString::fromLatin1(c);
        QStringList params;
        for (const auto &c : colunas)
            params << QLatin1Char(':') + c;
        return QStringLiteral("insert into TB_NFV_ITEM (%1) values (%2)")
            .arg(colunas.join(QLatin1Char(',')), params.join(QLatin1Char(',')));
    }();
    // The parameters of the copied fields by the field's name.
    static const std::vector<QString> kColunasCopiadas = [] {
        std::vector<QString> v;
        for (const char *c : kCopiados)
            v.push_back(QString::fromLatin1(c).toUpper());
        return v;
    }();
    executa(
        prep, kInsercao,
        [&](Query &q) {
            auto p = [&](const char *n) -> Param & { return q.param(QString::fromLatin1(n)); };
            p("ID_NFVITEM").setInteger(idItem);
            p("ID_IDENTIFICADOR").setInteger(idIdent);
            p("ID_NFVENDA").setInteger(id);
            p("NUM_ITEM").setInteger(numItem);
            textoOuNulo(p("TPOP"), texto(itens, "TPOPVEIC"));
            p("VLR_TOTAL").setCurrency(total + valor(itens, "VLR_DESC"));
            for (const char *c : {"VLR_FRETE", "VLR_SEGURO", "VLR_DESPESA"})
                p(c).setCurrency(centavos(valor(itens, c)));
            p("VLR_UNIT").setCurrency(valor(itens, "VLR_UNIT"));
            if (simples == QLatin1String("S"))
                textoOuNulo(p("CSOSN"), texto(itens, "CSOSN"));
            else
                p("CSOSN").setNull();
            const char *trib[] = {"VLR_TOTTRIB", "VLR_TRIB_FED", "VLR_TRIB_EST", "VLR_TRIB_MUN"};
            for (int k = 0; k < 4; ++k)
                p(trib[k]).setCurrency(tributoIBPT(idIdent, idNatOpe, k, total));
            const Currency deso = valor(itens, "VLR_ICM_DESO");
            if (deso > Currency())
                p("VLR_ICM_DESO").setCurrency(deso);
            else
                p("VLR_ICM_DESO").setNull();
            inteiroOuNulo(p("ID_MOTIVO_DESO"), inteiro(itens, "ID_MOTIVO_DESO"), 0);
            if (itens.fieldByName(QStringLiteral("ID_MOTIVO_DESO")).isNull())
                p("ID_MOTIVO_DESO").setNull();
            p("EST_BX").setString(estBx);
            inteiroOuNulo(p("ID_TAB_PRECO"), inteiro(itens, "ID_TAB_PRECO"));
            if (valor(itens, "QTD_ATACADO_ITEM") > Currency()) {
                p("QTD_ATACADO").setCurrency(valor(itens, "QTD_ATACADO_ITEM"));
                p("TP_PRC_ATACADO").setInteger(inteiro(itens, "TP_PRC_ATACADO"));
            } else {
                p("QTD_ATACADO").setNull();
                p("TP_PRC_ATACADO").setNull();
            }
            inteiroOuNulo(p("ID_KIT"), inteiro(itens, "ID_KIT"));
            inteiroOuNulo(p("ID_TRIBUTACAO"), inteiro(itens, "ID_TRIBUTACAO"));
            copiaCampo(q, itens, QStringLiteral("ITEM_COMPRA"), QStringLiteral("ITEM_COMPRA"));
            for (std::size_t k = 0; k < std::size(kCopiados); ++k)
                copiaCampo(q, itens, kColunasCopiadas[k], kCopiados[k]);
            for (const char *c : kTextosOuNulo)
                textoOuNulo(p(c), texto(itens, c));
        },
        QStringLiteral("Erro na gravação da tabela de itens."));
    return idItem;
}

void TGravacaoNFVenda::Impl::gravaFilhas(int idItem)
{
    const auto &e = g.m_dados.estado;
    const bool ehServico = servico(itens);
    if (valor(itens, "ALIQ_ST_DEST") > Currency()) {
        const bool usaDigitado = valor(itens, "VLR_ICMS_ST") <= Currency();
        insereFilha(
            prep, itens, idItem, "TB_NFV_ITEM_ST",
            {{"ALIQ_ST_DEST", nullptr},
             {"ALIQ_ST_ORIG", nullptr},
             {"MVA", nullptr},
             {"INFORMA_ST", nullptr},
             {"POR_BC_ICMS_ST", nullptr},
             {"VLR_ICMS_SUBSTITUTO", nullptr},
             {"VLR_ST", "VLR_ICMS_ST"},
             {"VLR_BC_ICMS_ST", nullptr},
             {"ICMS_EFETIVO", nullptr}},
            QStringLiteral("Erro na gravação da tabela de Itens (ST)."), [&](Query &q) {
                if (usaDigitado) {
                    q.param(QStringLiteral("VLR_ST")).setCurrency(centavos(valor(itens, "VLR_ICMS_ST_DG")));
                    q.param(QStringLiteral("VLR_BC_ICMS_ST")).setCurrency(valor(itens, "VLR_BC_ICMS_ST_DG"));
                }
                const QString ef = texto(itens, "ICMS_EFETIVO");
                q.param(QStringLiteral("ICMS_EFETIVO"))
                    .setString(ef == QLatin1String("S") ? ef : QStringLiteral("N"));
            });
    }
    if (!ehServico) {
        const bool zera = simples == QLatin1String("S") && e.FEmitente_CRT == QLatin1String("1") &&
                          texto(itens, "CSOSN") != QLatin1String("900");
        insereFilha(prep, itens, idItem, "TB_NFV_ITEM_ICMS",
                    {{"CST_ICMS", "CST"},
                     {"COD_BENEFICIO", "COD_BENEF"},
                     {"ALIQ_ICMS", "POR_ICMS"},
                     {"POR_BC_ICMS", nullptr},
                     {"VLR_BC_ICMS", nullptr},
                     {"VLR_ICMS", nullptr}},
                    QStringLiteral("Erro na gravação da tabela de Vendas (itens-ICMS)."), [&](Query &q) {
                        if (zera) {
                            q.param(QStringLiteral("ALIQ_ICMS")).setCurrency(Currency());
                            q.param(QStringLiteral("POR_BC_ICMS")).setCurrency(Currency(100));
                            q.param(QStringLiteral("VLR_BC_ICMS")).setCurrency(Currency());
                            q.param(QStringLiteral("VLR_ICMS")).setCurrency(Currency());
                        }
                    });
    }
    for (const char *imposto : {"COFINS", "PIS"}) {
        const QString nome = QString::fromLatin1(imposto);
        const QString cst = texto(itens, ("CST_" + nome).toLatin1().constData());
        if (cst.isEmpty())
            continue;
        const bool zera = e.bZerarPISCOFINS_CST05 && cst == QLatin1String("05");
        const QByteArray aliq = ("ALIQ_" + nome).toLatin1(), por = ("POR_" + nome).toLatin1(),
                         cstc = ("CST_" + nome).toLatin1(), bcp = ("POR_BC_" + nome).toLatin1(),
                         vlr = ("VLR_" + nome).toLatin1(), bc = ("VLR_BC_" + nome).toLatin1();
        insereFilha(prep, itens, idItem, ("TB_NFV_ITEM_" + nome).toLatin1().constData(),
                    {{aliq.constData(), por.constData()},
                     {cstc.constData(), nullptr},
                     {bcp.constData(), nullptr},
                     {vlr.constData(), nullptr},
                     {bc.constData(), nullptr}},
                    nome == QLatin1String("PIS")
                        ? QStringLiteral("Erro na gravação da tabela de Vendas (itens-PIS).")
                        : QStringLiteral("Erro na gravação da tabela de Vendas (itens-Cofins)."),
                    [&](Query &q) {
                        if (zera)
                            for (const QByteArray &c : {bcp, vlr, bc})
                                q.param(QString::fromLatin1(c)).setCurrency(Currency());
                    });
    }
    if (!texto(itens, "CST_IPI").isEmpty() || valor(itens, "VLR_IPI") > Currency())
        insereFilha(prep, itens, idItem, "TB_NFV_ITEM_IPI",
                    {{"ALIQ_IPI", "POR_IPI"},
                     {"CST_IPI", nullptr},
                     {"VLR_IPI", nullptr},
                     {"VLR_BC_IPI", nullptr},
                     {"CENQ", nullptr}},
                    QStringLiteral("Erro na gravação da tabela de Vendas (itens-IPI)."),
                    [&](Query &q) { textoOuNulo(q.param(QStringLiteral("CENQ")), texto(itens, "CENQ")); });
    const bool partilha = texto(itens, "PARTILHA") == QLatin1String("S");
    if (!partilha && (valor(itens, "POR_FCP") > Currency() || valor(itens, "POR_FCP_ST") > Currency() ||
                      valor(itens, "POR_FCP_ST_RET") > Currency()))
        insereFilha(
            prep, itens, idItem, "TB_NFV_ITEM_FCP",
            {{"VLR_BC_FCP", nullptr},
             {"POR_FCP", nullptr},
             {"VLR_FCP", nullptr},
             {"VLR_BC_FCP_ST", nullptr},
             {"POR_FCP_ST", nullptr},
             {"VLR_FCP_ST", nullptr},
             {"VLR_BC_FCP_ST_RET", nullptr},
             {"POR_FCP_ST_RET", nullptr},
             {"VLR_FCP_ST_RET", nullptr}},
            QStringLiteral("Erro na gravação da tabela de Vendas (itens-FCP)."), [&](Query &q) {
                q.param(QStringLiteral("VLR_FCP")).setCurrency(centavos(valor(itens, "VLR_FCP")));
                q.param(QStringLiteral("VLR_FCP_ST")).setCurrency(centavos(valor(itens, "VLR_FCP_ST")));
                if (valor(itens, "VLR_BC_FCP_ST") <= Currency())
                    q.param(QStringLiteral("POR_FCP_ST")).setCurrency(Currency());
            });
    if (texto(itens, "CST").mid(1, 2) == QLatin1String("15")) {
        // The ad rem rate of the fuel's retained ICMS comes from the product's fuel data.
        const std::optional<Currency> adRem =
            le(QStringLiteral("select ADREMRET from TB_EST_PRODUTO_COMBUSTIVEL where ID_IDENTIFICADOR = :ID"),
               inteiro(itens, "ID_IDENTIFICADOR"));
        executa(
            prep,
            QStringLiteral("insert into TB_NFV_ITEM_COMBUSTIVEL (ID_NFVITEM, AD_REM_ICMS_RETEM, "
                           "VLR_ICMS_MONO_RETEM) values (:ID_NFVITEM, :AD_REM, :MONO)"),
            [&](Query &q) {
                q.param(QStringLiteral("ID_NFVITEM")).setInteger(idItem);
                if (adRem)
                    q.param(QStringLiteral("AD_REM")).setCurrency(*adRem);
                copiaCampo(q, itens, QStringLiteral("MONO"), QStringLiteral("VLR_ICMS_MONO_RETEN"));
            },
            QStringLiteral("Erro na gravação da tabela de Vendas (itens-combustível)."));
    }
    if (ehServico)
        insereFilha(prep, itens, idItem, "TB_NFV_ITEM_ISS",
                    {{"ALIQ_ISS", "ISS"},
                     {"RET_INSS", nullptr},
                     {"RET_CSLL", nullptr},
                     {"RET_IRRF", nullptr},
                     {"VLR_ISS", nullptr},
                     {"VLR_BC_ISS", nullptr}},
                    QStringLiteral("Erro na gravação da tabela de Vendas (itens-ISS)."));
    gravaComissao(idItem);
    if (!texto(itens, "OBSERVACAO").isEmpty())
        insereFilha(prep, itens, idItem, "TB_NFV_ITEM_OBSERV", {{"OBSERVACAO", nullptr}},
                    QStringLiteral("Erro na gravação da observações do item."), [&](Query &q) {
                        q.param(QStringLiteral("OBSERVACAO")).setTextBlob(texto(itens, "OBSERVACAO"));
                    });
    if (!texto(itens, "NDRAW").trimmed().isEmpty() || !texto(itens, "NRE").trimmed().isEmpty() ||
        !texto(itens, "CHNFE").trimmed().isEmpty() || valor(itens, "QEXPORT") != Currency())
        insereFilha(prep, itens, idItem, "TB_NFV_ITEM_EXPORTACAO",
                    {{"NDRAW", nullptr},
                     {"NRE", nullptr},
                     {"CHNFE", nullptr},
                     {"QEXPORT", nullptr},
                     {"QTD_TRIBUTAVEL", nullptr},
                     {"VLR_UNIT_TRIBUTAVEL", nullptr}},
                    QStringLiteral("Erro na gravação da tabela de itens de exportação."));
    if (!itens.fieldByName(QStringLiteral("ARMA_TIPO")).isNull() && inteiro(itens, "ARMA_TIPO") != -1)
        insereFilha(prep, itens, idItem, "TB_NFV_ITEM_ARMA",
                    {{"TIPO", "ARMA_TIPO"},
                     {"NUMERO_SERIE", "ARMA_NUMERO_SERIE"},
                     {"NUMERO_SERIE_CANO", "ARMA_NUMERO_SERIE_CANO"},
                     {"DESCRICAO", "ARMA_DESCRICAO"}},
                    QStringLiteral("Erro na gravação da tabela de Armas."));
    // the purchase line returned ("C": the returned document is a purchase)
    if (inteiro(itens, "ID_ITEM_DEVOLUCAO") > 0)
        executa(
            prep,
            QStringLiteral("insert into TB_NFV_ITEM_DEVOLUCAO (ID_NFVITEM, ID_ITEM, TIPO_DOCTO, QTD_ITEM) "
                           "values (:ID_NFVITEM, :ID_ITEM, 'C', :QTD_ITEM)"),
            [&](Query &q) {
                q.param(QStringLiteral("ID_NFVITEM")).setInteger(idItem);
                copiaCampo(q, itens, QStringLiteral("ID_ITEM"), QStringLiteral("ID_ITEM_DEVOLUCAO"));
                copiaCampo(q, itens, QStringLiteral("QTD_ITEM"), QStringLiteral("QTD_ITEM"));
            },
            QStringLiteral("Erro na gravação da tabela de Devolução."));
    else if (inteiro(itens, "ID_ITEM_NFC") > 0)
        insereFilha(prep, itens, idItem, "TB_NFV_ITEM_NFCOMPRA",
                    {{"ID_ITEM", "ID_ITEM_NFC"}, {"QTD_ITEM", nullptr}},
                    QStringLiteral("Erro na gravação da tabela de Itens Importados da Compra."));
    // The interstate sharing (DIFAL): a failure fails the save, so no NF-e goes without its ICMSUFDest.
    if (!ehServico && partilha)
        insereFilha(prep, itens, idItem, "TB_NFV_ITEM_ICMS_PARTILHA",
                    {{"VLR_BC_ICMS_DEST", nullptr},
                     {"POR_FCP", "POR_FCP_UF_DEST"},
                     {"ALIQ_ICMS_DEST", nullptr},
                     {"ALIQ_INTEREST", nullptr},
                     {"POR_PARTILHA", nullptr},
                     {"VLR_FCP", "VLR_FCP_UF_DEST"},
                     {"VLR_ICMS_DEST", nullptr},
                     {"VLR_ICMS_REMET", nullptr},
                     {"VLR_BC_FCP_UF_DEST", nullptr}},
                    QStringLiteral("Erro na gravação da tabela de partilha."));
}

// The first column of a one-key query on the save's transaction (none: no row or null).
std::optional<Currency> TGravacaoNFVenda::Impl::le(const QString &sql, int chave,
                                                   const std::function<void(Query &)> &liga)
{
    Query &q = prep.obtem(sql);
    q.close();
    q.param(QStringLiteral("ID")).setInteger(chave);
    if (liga)
        liga(q);
    q.open();
    if (q.eof() || q.field(0).isNull())
        return std::nullopt;
    return q.field(0).asCurrency();
}

// The seller's commission on the line: the product group's rate, or, when the group has none, the
// seller's rate for the kind of sale (1 cash, 2 instalments, 3 card), applied to the nature's base.
// Nothing for the payment form 1; a group rate of 0 or less pays none.
void TGravacaoNFVenda::Impl::gravaComissao(int idItem)
{
    const int forma = inteiro(cab, "ID_FMAPGTO");
    if (forma == 1)
        return;
    const int tipo = forma == 4 ? 3 : g.m_contexto.nParcelasPlano != 0 ? 2 : 1;
    const int idIdent = inteiro(itens, "ID_IDENTIFICADOR");
    auto lido = comissaoGrupo.find(idIdent);
    if (lido == comissaoGrupo.end()) {
        Query &grupo = prep.obtem(QStringLiteral(
            "select E.POR_COMISSAO from TB_ESTOQUE E join TB_EST_IDENTIFICADOR I on I.ID_ESTOQUE = "
            "E.ID_ESTOQUE where I.ID_IDENTIFICADOR = :ID and E.STATUS = 'A'"));
        grupo.close();
        grupo.param(QStringLiteral("ID")).setInteger(idIdent);
        grupo.open();
        std::optional<std::optional<Currency>> taxaGrupo;
        if (!grupo.eof())
            taxaGrupo = grupo.field(0).isNull() ? std::optional<Currency>()
                                                : std::optional<Currency>(grupo.field(0).asCurrency());
        grupo.close();
        lido = comissaoGrupo.emplace(idIdent, taxaGrupo).first;
    }
    if (!lido->second)
        return;
    const bool semTaxaGrupo = !*lido->second;
    Currency taxa = semTaxaGrupo ? Currency() : **lido->second;
    if (!semTaxaGrupo && taxa <= Currency())
        return;
    const int vendedor = inteiro(cab, "ID_VENDEDOR");
    if (taxa == Currency() && vendedor > 0 && inteiro(cab, "ID_NATOPE") > 0) {
        if (!comissaoVendedor)
            comissaoVendedor = le(QStringLiteral("select POR_COMISSAO from TB_FUNC_COMISSAO where "
                                                 "ID_FUNCIONARIO = :ID and ID_COMISSAO = :K"),
                                  vendedor, [&](Query &q) { q.param(QStringLiteral("K")).setInteger(tipo); })
                                   .value_or(Currency());
        taxa = *comissaoVendedor;
    }
    if (taxa == Currency()) {
        if (valor(itens, "POR_COMISSAO") != Currency()) {
            itens.edit();
            itens.fieldByName(QStringLiteral("POR_COMISSAO")).setAsCurrency(Currency());
            itens.post();
        }
        return;
    }
    if (!baseComissao)
        baseComissao = le(QStringLiteral("select BASE_COMISSAO from TB_NAT_OPERACAO where ID_NATOPE = :ID"),
                          inteiro(cab, "ID_NATOPE"))
                           .value_or(Currency());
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

void TGravacaoNFVenda::Impl::gravaItens()
{
    // Every line the form holds, the deleted ones too (they are gone with the old rows).
    itens.checkBrowseMode();
    itens.setFiltered(false);
    std::vector<int> linhas;
    for (int i = 0; i < itens.recordCount(); ++i) {
        itens.setRecNo(i + 1);
        if (inteiro(itens, "ID_IDENTIFICADOR") > 0 && texto(itens, "STATUSGRAVACAO") != QLatin1String("D"))
            linhas.push_back(i + 1);
    }
    const int total = int(linhas.size());
    // One generator call reserves the keys of every line.
    if (total > 0)
        proximoIdItem = shared::GeraNovoCodigo(t, QStringLiteral("GEN_TB_NFV_ITEM_ID"), total) - total + 1;
    int n = 0;
    for (int recNo : linhas) {
        itens.setRecNo(recNo);
        ++n;
        etapa(TEtapaGravacaoNFVenda::Item, n, total, TextoGravandoItem(n, total));
        const int idItem = gravaLinha(n);
        const int numItemForm = inteiro(itens, "NUM_ITEM");
        const bool baixa = estBxDaLinha() == QLatin1String("S");
        gravaComposicao(numItemForm, idItem, baixa);
        gravaFilhas(idItem);
        gravaSeriaisELotes(numItemForm, idItem);
        if (baixa && texto(itens, "CONTROLA_LOCAIS") == QLatin1String("S") && locais)
            shared::GravaLocaisDoDocumento(*locais, numItemForm, idItem);
        novosIds.push_back({recNo, idItem});
    }
    // The lines removed from a recorded invoice lose their links to what they produced.
    for (int i = 0; !nova && i < itens.recordCount(); ++i) {
        itens.setRecNo(i + 1);
        if (texto(itens, "STATUSGRAVACAO") != QLatin1String("D") || inteiro(itens, "ID_NFVITEM") <= 0)
            continue;
        items::TDMComposicao(g.m_conexao).ExcluirComposicao(t, inteiro(itens, "ID_NFVITEM"));
        for (const char *tabela : kVinculosDaLinha)
            executa(
                prep, QStringLiteral("delete from %1 where ID_NFVITEM = :A").arg(QString::fromLatin1(tabela)),
                [&](Query &q) { q.param(QStringLiteral("A")).setInteger(inteiro(itens, "ID_NFVITEM")); },
                QStringLiteral("Erro na exclusão da tabela de Item"));
    }
}

} // namespace tavil::backoffice::sale_save

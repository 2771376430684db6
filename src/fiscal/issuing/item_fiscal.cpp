#include "fiscal/issuing/item_fiscal.h"

namespace tavil::fiscal {

TCombustivelItemFiscal CombustivelDaLinha(const TLinhaDados &c)
{
    TCombustivelItemFiscal r;
    r.descricaoANP = c.texto(QStringLiteral("DESCRICAO_ANP"));
    r.percentualGLP = c.valor(QStringLiteral("POR_GLP"));
    r.percentualGNn = c.valor(QStringLiteral("POR_GNN"));
    r.percentualGNi = c.valor(QStringLiteral("POR_GNI"));
    r.valorPartida = c.valor(QStringLiteral("VLR_PARTIDA"));
    r.percentualBiodiesel = c.valor(QStringLiteral("PER_BIODIESEL"));
    r.quantidadeTributavel = c.valor(QStringLiteral("QTD_TRIBUTAVEL"));
    r.unidadeTributavel = c.texto(QStringLiteral("UNIDADE_TRIBUTAVEL"));
    r.quantidadeBaseICMS = c.valor(QStringLiteral("QTD_TRIBUTADA_BC_ICMS"));
    r.adRem = c.valor(QStringLiteral("ADREM"));
    r.quantidadeRetida = c.valor(QStringLiteral("QTD_TRIB_RET"));
    r.adRemRetido = c.valor(QStringLiteral("ADREMRET"));
    r.percentualReducaoAdRem = c.valor(QStringLiteral("PER_RED_ADREM"));
    r.motivoReducao = c.texto(QStringLiteral("MOTIVO_REDUCAO"));
    r.diferimento = c.valor(QStringLiteral("PDIF"));
    r.aliquotaFixa = c.inteiro(QStringLiteral("ALIQUOTA_FIXA"));
    return r;
}

std::vector<TLoteItemFiscal> LotesDasLinhas(const TLinhas &lotes)
{
    std::vector<TLoteItemFiscal> r;
    r.reserve(lotes.size());
    for (const TLinhaDados &l : lotes)
        r.push_back({l.texto(QStringLiteral("NUM_LOTE")), l.tem(QStringLiteral("QTD_VENDIDA")),
                     l.valor(QStringLiteral("QTD_VENDIDA")), l.data(QStringLiteral("DT_FABRICACAO")),
                     l.data(QStringLiteral("DT_VALIDADE"))});
    return r;
}

TItemFiscal ItemFiscalDaLinha(const TLinhaDados &l, const TLinhaDados *combustivel, const TLinhas &lotes)
{
    const auto t = [&](const char *coluna) { return l.texto(QString::fromLatin1(coluna)); };
    const auto v = [&](const char *coluna) { return l.valor(QString::fromLatin1(coluna)); };
    TItemFiscal i;
    i.idItem = l.inteiro(QStringLiteral("ID_NFVITEM"));
    if (i.idItem == 0)
        i.idItem = l.inteiro(QStringLiteral("ID_NFCITEM"));
    i.identificador = t("ID_IDENTIFICADOR");
    i.produto = t("PRODUTO");
    i.descricao = t("DESCRICAO");
    i.referencia = t("REFERENCIA");
    i.tipoItem = l.inteiro(QStringLiteral("ID_TIPOITEM"));
    i.cfop = t("CFOP");
    i.unidade = t("UNI_MEDIDA");
    i.ncm = t("COD_NCM");
    i.cest = t("COD_CEST");
    i.codigoBarras = t("COD_BARRA");
    i.anp = t("ANP");
    i.origemProduto = t("ORIGEM_PRODUTO");
    i.codigoServico = t("COD_LST");
    i.gradeSerie = t("GRADE_SERIE");
    i.nivel1 = t("NIVEL1");
    i.nivel2 = t("NIVEL2");
    i.estoqueAtual = v("QTD_ATUAL");
    i.codigoAnvisa = t("COD_ANVISA");
    i.precoMaximoConsumidor = v("PMC");
    i.motivoIsencaoMedicamento = t("MED_MOTIVO_ISENCAO");
    i.indicadorEscala = t("IND_ESCALA");
    i.cnpjFabricante = t("CNPJ_FABRICANTE");
    i.codigoBeneficio = t("COD_BENEFICIO");
    i.fci = t("FCI");
    i.pedidoCompra = t("NPED_COMPRA");
    i.itemPedidoCompra = t("ITEM_COMPRA");
    i.quantidadeTributavel = v("QTD_TRIBUTAVEL");
    i.unitarioTributavel = v("VLR_UNIT_TRIBUTAVEL");
    i.drawback = t("NDRAW");
    i.registroExportacao = t("NRE");
    i.chaveExportacao = t("CHNFE_EXPORT");
    i.quantidadeExportada = v("QEXPORT");
    i.quantidade = v("QTD_ITEM");
    i.unitario = v("VLR_UNIT");
    i.total = v("VLR_TOTAL");
    i.desconto = v("VLR_DESC");
    i.frete = v("VLR_FRETE");
    i.seguro = v("VLR_SEGURO");
    i.despesas = v("VLR_DESPESA");
    i.tributosAproximados = v("VLR_TOT_TRIB");
    i.cstICMS = t("CST_ICMS");
    i.csosn = t("CSOSN");
    i.baseICMS = v("VLR_BC_ICMS");
    i.percentualBaseICMS = v("POR_BC_ICMS");
    i.aliquotaICMS = v("ALIQ_ICMS");
    i.valorICMS = v("VLR_ICMS");
    i.diferimento = v("PORC_DIFERIMENTO");
    i.mva = v("MVA");
    i.percentualBaseST = v("POR_BC_ICMS_ST");
    i.baseST = v("VLR_BC_ICMS_ST");
    i.aliquotaSTDestino = v("ALIQ_ST_DEST");
    i.valorST = v("VLR_ST");
    i.icmsEfetivo = v("ICMS_EFETIVO_EST");
    i.icmsSubstituto = v("VLR_ICMS_SUBSTITUTO");
    i.icmsDesonerado = v("VLR_ICM_DESO");
    i.motivoDesoneracao = l.inteiro(QStringLiteral("ID_MOTIVO_DESO"));
    i.percentualFCP = v("POR_FCP");
    i.valorFCP = v("VLR_FCP");
    i.baseFCP = v("VLR_BC_FCP");
    i.baseFCPST = v("VLR_BC_FCP_ST");
    i.percentualFCPST = v("POR_FCP_ST");
    i.valorFCPST = v("VLR_FCP_ST");
    i.baseFCPSTRetido = v("VLR_BC_FCP_ST_RET");
    i.percentualFCPSTRetido = v("POR_FCP_ST_RET");
    i.valorFCPSTRetido = v("VLR_FCP_ST_RET");
    i.fcpPartilha = v("VLR_FCP_PART");
    i.cstIPI = t("CST_IPI");
    i.enquadramentoIPI = t("CENQ");
    i.baseIPI = v("VLR_BC_IPI");
    i.aliquotaIPI = v("ALIQ_IPI");
    i.valorIPI = v("VLR_IPI");
    i.valorUnidadeIPI = v("VLR_UNID_IPI");
    i.cstPIS = t("CST_PIS");
    i.basePIS = v("VLR_BC_PIS");
    i.percentualBasePIS = v("POR_BC_PIS");
    i.aliquotaPIS = v("ALIQ_PIS");
    i.valorPIS = v("VLR_PIS");
    i.cstCOFINS = t("CST_COFINS");
    i.baseCOFINS = v("VLR_BC_COFINS");
    i.percentualBaseCOFINS = v("POR_BC_COFINS");
    i.aliquotaCOFINS = v("ALIQ_COFINS");
    i.valorCOFINS = v("VLR_COFINS");
    i.baseISS = v("VLR_BC_ISS");
    i.aliquotaISS = v("ALIQ_ISS");
    i.valorISS = v("VLR_ISS");
    if (combustivel && !combustivel->vazia())
        i.combustivel = CombustivelDaLinha(*combustivel);
    i.lotes = LotesDasLinhas(lotes);
    return i;
}

} // namespace tavil::fiscal

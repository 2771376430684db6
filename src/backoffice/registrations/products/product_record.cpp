/*
 * Loads, creates and clones the in-memory record of a product, and supplies the parameters, labels
 * and price floor that go with it. CarregaProduto fills the stock part first, then the service
 * data, the goods items with their lots, serials and similar products, the promotion, and last the
 * packages and fuel data. NovoProduto builds a record from defaults, the newest active product and
 * the values kept by UltimoProdutoGravado, while ClonaProduto copies a record and strips what ties
 * it to the source. Row states separate loaded, added and deleted items, and the "Carregado"
 * fields keep the values as read beside the editable ones. The functions here only read from the
 * database.
 */
#include "backoffice/registrations/products/product_record.h"
#include "backoffice/registrations/products/product_side_data.h"

#include "platform/db/query.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/server_clock.h"

namespace tavil::backoffice {

using platform::db::Connection;
using platform::db::Query;

QString DescricaoStatusSerial(const QString &status)
{
    if (status == QLatin1String("A"))
        return QStringLiteral("ATIVO");
    if (status == QLatin1String("I"))
        return QStringLiteral("INATIVO");
    if (status == QLatin1String("N"))
        return QStringLiteral("NÃO MOVIMENTA");
    return QStringLiteral("VENDIDO");
}

// The position is the link between this list, NomesDiasPromocao and the dias entries of a
// promotion, with Sunday at 0. The texts themselves are matched against the stored DIA column, so
// changing one would stop existing schedules from loading.
const std::array<const char *, 7> &CodigosDiasPromocao()
{
    static const std::array<const char *, 7> codigos{"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SAB"};
    return codigos;
}

// Display names in the same order as CodigosDiasPromocao; index 2 is "TER" there and "Terça" here.
// Reordering one list alone would label the wrong day.
const std::array<QString, 7> &NomesDiasPromocao()
{
    static const std::array<QString, 7> nomes{QStringLiteral("Domingo"), QStringLiteral("Segunda"),
                                              QStringLiteral("Terça"),   QStringLiteral("Quarta"),
                                              QStringLiteral("Quinta"),  QStringLiteral("Sexta"),
                                              QStringLiteral("Sábado")};
    return nomes;
}

// Rows marked as deleted stay in itens and are just left out here. The pointers refer to elements
// of itens, so they must not be kept across a change that adds, removes or replaces items.
std::vector<const TItemProduto *> TCadastroProduto::itensVisiveis() const
{
    std::vector<const TItemProduto *> r;
    for (const auto &i : itens)
        if (i.estado != EstadoLinha::Excluida)
            r.push_back(&i);
    return r;
}

// One instance lives for the whole run of the program and is handed out by reference, so what is
// put into it carries over from one form to the next. NovoProduto takes the item type, cfopNf and
// cenq from it.
TUltimoProdutoGravado &UltimoProdutoGravado()
{
    static TUltimoProdutoGravado ultimo;
    return ultimo;
}

TParametrosProduto LeParametrosProduto(Connection &conexao)
{
    TParametrosProduto p;
    bool ok = false;
    const int preco = shared::LeParametro(conexao, QStringLiteral("CASAS_DEC_PRECO")).trimmed().toInt(&ok);
    // A value that is missing or not a number leaves ok false and the default of
    // TParametrosProduto in place. The same flag serves both conversions because toInt sets it
    // anew each time.
    if (ok)
        p.casasDecimaisPreco = preco;
    const int qtde = shared::LeParametro(conexao, QStringLiteral("CASAS_DEC_QTDE")).trimmed().toInt(&ok);
    if (ok)
        p.casasDecimaisQtde = qtde;
    p.simplesNacional =
        shared::LeParametro(conexao, QStringLiteral("EMITENTE_CRT")).trimmed() == QLatin1String("1");
    // Both switches must be "S"; when the first is not, the second is not even read.
    p.multiEmpresaEstoque =
        shared::LeParametro(conexao, QStringLiteral("MULTI_EMPRESA_ATIVO")) == QLatin1String("S") &&
        shared::LeParametro(conexao, QStringLiteral("MULTI_EMPRESA_ESTOQUE")) == QLatin1String("S");
    p.consultaTributaria = shared::LeParametro(conexao, QStringLiteral("IMENDES")).trimmed() == QLatin1String("S");
    p.taxasIguais =
        shared::LeParametro(conexao, QStringLiteral("IMENDES_TAXAS_IGUAIS")).trimmed() == QLatin1String("S");
    p.exibeCustoServico =
        shared::LeParametro(conexao, QStringLiteral("LOCACAO_EXIBIR_CUSTO_DO_SERV")).trimmed() == QLatin1String("S");
    return p;
}

// Returns one unit of the last price decimal: 0.01 for 2 places and 0.001 for 3.
Currency PrecoMinimoVenda(int casasDecimaisPreco)
{
    // A setting outside 1 to 4 is treated as 2 places, so 0 or 7 also gives 0.01.
    if (casasDecimaisPreco < 1 || casasDecimaisPreco > 4)
        casasDecimaisPreco = 2;
    // Starts from the raw form of 1 and divides by ten once per decimal place.
    std::int64_t raw = Currency::Scale;
    for (int i = 0; i < casasDecimaisPreco; ++i)
        raw /= 10;
    return Currency::fromRaw(raw);
}

namespace {

QString texto(const Query &q, const char *campo)
{
    return q.field(QLatin1String(campo)).asString();
}
Currency valor(const Query &q, const char *campo)
{
    return q.field(QLatin1String(campo)).asCurrency();
}
// Keeps a null column apart from a stored zero, a difference that valor does not report to its
// caller.
std::optional<Currency> valorOpcional(const Query &q, const char *campo)
{
    const auto f = q.field(QLatin1String(campo));
    if (f.isNull())
        return std::nullopt;
    return f.asCurrency();
}
int inteiro(const Query &q, const char *campo)
{
    return q.field(QLatin1String(campo)).asInteger();
}

// The query must supply more than the TB_ESTOQUE columns: the supplier name, ADICIONAL1,
// ADICIONAL2 and PRC_DOLAR come from the joins in CarregaProduto. Fields are looked up by name, so
// an alias changed there must be changed here too.
void leEstoque(const Query &q, TProdutoEstoque &e)
{
    e.idEstoque = inteiro(q, "ID_ESTOQUE");
    e.idGrupo = inteiro(q, "ID_GRUPO");
    e.idSubgrupo = inteiro(q, "ID_SUBGRUPO");
    e.descricao = texto(q, "DESCRICAO");
    e.uniMedida = texto(q, "UNI_MEDIDA");
    e.prcVenda = valorOpcional(q, "PRC_VENDA");
    e.prcCusto = valor(q, "PRC_CUSTO");
    e.margemLb = valor(q, "MARGEM_LB");
    e.porComissao = valor(q, "POR_COMISSAO");
    // A null type becomes -1, which keeps "no type chosen" distinct from a stored type 0.
    e.idTipoItem = q.field(QStringLiteral("ID_TIPOITEM")).isNull() ? -1 : inteiro(q, "ID_TIPOITEM");
    e.idCti = texto(q, "ID_CTI");
    e.idCtiCfe = texto(q, "ID_CTI_CFE");
    e.idCtiPart = texto(q, "ID_CTI_PART");
    e.idCtiFcp = texto(q, "ID_CTI_FCP");
    e.aliqInterna = valor(q, "ALIQINTERNA");
    e.cstPis = texto(q, "CST_PIS");
    e.cstCofins = texto(q, "CST_COFINS");
    e.pis = valorOpcional(q, "PIS");
    e.cofins = valorOpcional(q, "COFINS");
    e.natReceita = texto(q, "NAT_RECEITA");
    e.cfop = texto(q, "CFOP");
    e.cfopNf = texto(q, "CFOP_NF");
    e.idMotivoDeso = inteiro(q, "ID_MOTIVO_DESO");
    e.codBenefCfop = inteiro(q, "COD_BENEF_CFOP"); // null reads as 0
    e.irrf = valor(q, "IRRF");
    e.gradeSerie = texto(q, "GRADE_SERIE");
    if (e.gradeSerie.isEmpty())
        e.gradeSerie = QStringLiteral("N");
    e.prcAtacado = valorOpcional(q, "PRC_ATACADO");
    e.qtdAtacado = valorOpcional(q, "QTD_ATACADO");
    e.margemLbAtac = valor(q, "MARGEM_LB_ATAC");
    e.tpPrcAtacado = inteiro(q, "TP_PRC_ATACADO");
    e.observacao = texto(q, "OBSERVACAO");
    e.infComplementar = texto(q, "INFCOMPLEMENTAR");
    e.dtCadastro = q.field(QStringLiteral("DT_CADAST")).asDate();
    e.hrCadastro = q.field(QStringLiteral("HR_CADAST")).asTime();
    e.empCadastro = texto(q, "EMPCADASTRO");
    e.idCtaPla = inteiro(q, "ID_CTAPLA");
    e.controleEsp = inteiro(q, "CONTROLEESP");
    e.codAnvisa = texto(q, "COD_ANVISA");
    e.medMotivoIsencao = texto(q, "MED_MOTIVO_ISENCAO");
    e.pmc = valor(q, "PMC");
    e.idFavorito = inteiro(q, "ID_FAVORITO");
    e.idCategoria = inteiro(q, "ID_CATEGORIA");
    e.status = texto(q, "STATUS");
    e.ultFornec = inteiro(q, "ULT_FORNEC");
    e.nomeUltFornec = texto(q, "NOMEULT_FORNEC");
    e.ultVenda = q.field(QStringLiteral("ULT_VENDA")).asDate();
    e.adicional1 = texto(q, "ADICIONAL1");
    e.adicional2 = texto(q, "ADICIONAL2");
    e.prcDolar = valor(q, "PRC_DOLAR");
}

// Expects the goods columns plus the aliases DESCNIVEL1, DESCNIVEL2 and PRC_PROMOCIONAL from the
// query in CarregaProduto. Lots, serials and similar products are not touched;
// leLinhasDoIdentificador adds them later.
void leItem(const Query &q, TItemProduto &i)
{
    i.idIdentificador = inteiro(q, "ID_IDENTIFICADOR");
    i.estado = EstadoLinha::Carregada;
    i.descCmpl = texto(q, "DESC_CMPL");
    i.codBarra = texto(q, "COD_BARRA");
    i.referencia = texto(q, "REFERENCIA");
    i.qtdAtual = valor(q, "QTD_ATUAL");
    i.qtdMinima = valor(q, "QTD_MINIM");
    i.qtdReservada = valor(q, "QTD_RESERV");
    i.prcMedio = valor(q, "PRC_MEDIO");
    i.peso = valor(q, "PESO");
    i.pesoLiquido = valor(q, "PESO_LIQ");
    i.ultCompra = q.field(QStringLiteral("ULT_COMPRA")).asDate();
    i.idNivel1 = inteiro(q, "ID_NIVEL1");
    i.idNivel2 = inteiro(q, "ID_NIVEL2");
    i.descNivel1 = texto(q, "DESCNIVEL1");
    i.descNivel2 = texto(q, "DESCNIVEL2");
    i.status = texto(q, "STATUS");
    if (i.status.isEmpty())
        i.status = QStringLiteral("A"); // a null status reads as active
    i.cst = texto(q, "CST");
    i.origem = texto(q, "ORIGEM");
    // Without a stored origin, the first character of the CST is used: "060" gives "0". The CST
    // has to be read before this point.
    if (i.origem.isEmpty())
        i.origem = i.cst.trimmed().left(1);
    i.csosn = texto(q, "CSOSN");
    i.cstCfe = texto(q, "CST_CFE");
    i.csosnCfe = texto(q, "CSOSN_CFE");
    i.cstIpi = texto(q, "CST_IPI");
    // The amount per unit wins when it is present, otherwise the IPI column is used. Both land in
    // the same field, and ipiPorValor on the record tells which reading applies.
    i.ipi = q.field(QStringLiteral("VLR_IPI")).isNull() ? valor(q, "IPI") : valor(q, "VLR_IPI");
    i.cenq = texto(q, "CENQ");
    i.cf = texto(q, "CF");
    i.codNcm = texto(q, "COD_NCM");
    i.codCest = texto(q, "COD_CEST");
    i.extipi = texto(q, "EXTIPI");
    i.mva = valor(q, "MVA");
    i.icmsEfetivo = valor(q, "ICMS_EFETIVO_EST");
    i.iat = texto(q, "IAT");
    i.ippt = texto(q, "IPPT");
    i.indEscala = texto(q, "IND_ESCALA");
    i.cnpjFabricante = texto(q, "CNPJ_FABRICANTE");
    i.codBenef = texto(q, "COD_BENEF");
    i.codBenefCfe = texto(q, "COD_BENEF_CFE");
    i.anp = texto(q, "ANP");
    i.fci = texto(q, "FCI");
    i.idTributacao = inteiro(q, "ID_TRIBUTACAO");
    i.controlaLoteVenda = texto(q, "CONTROLA_LOTE_VENDA");
    i.baixaLotePdv = texto(q, "BAIXA_LOTE_PDV");
    i.baixaLoteNfv = texto(q, "BAIXA_LOTE_NFV");
    i.controlaLocais = texto(q, "CONTROLA_LOCAIS");
    i.statusImendes = texto(q, "STATUS_IMENDES");
    i.dataImendes = q.field(QStringLiteral("DATA_IMENDES")).asDate();
    i.consultarImendes = texto(q, "CONSULTAR_IMENDES");
    i.refeicaoImendes = texto(q, "REFEICAO_IMENDES");
    i.codigoImendes = texto(q, "CODIGO_IMENDES");
    i.quantidadeRef = valor(q, "QUANTIDADE_REF");
    i.unidadeMedidaRef = texto(q, "UNIDADE_MEDIDA_REF");
    i.prcPromocional = valor(q, "PRC_PROMOCIONAL");
    // Copies of the values as loaded, to be compared with the edited ones. They must be taken
    // after the fields above are read.
    i.qtdAtualCarregada = i.qtdAtual;
    i.prcMedioCarregado = i.prcMedio;
    i.codBarraCarregado = i.codBarra;
    i.statusImendesCarregado = i.statusImendes;
}

// Appends to the lists of the item without clearing them, so it is meant to run once per freshly
// loaded item; a second call would double the rows. One query object is reused for three
// statements, and :ID is bound again after each change of SQL.
void leLinhasDoIdentificador(Connection &conexao, TItemProduto &item)
{
    Query q(conexao);
    q.setSql(QStringLiteral(
        "select ID_LOTE, NUM_LOTE, DT_FABRICACAO, DT_VALIDAD, QTD_ATUAL, QTD_RESERV from TB_LOTE "
        "where ID_IDENTIFICADOR = :ID order by DT_VALIDAD, ID_LOTE"));
    q.param(QStringLiteral("ID")).setInteger(item.idIdentificador);
    for (q.open(); !q.eof(); q.next()) {
        TLoteProduto l;
        l.idLote = inteiro(q, "ID_LOTE");
        l.numLote = texto(q, "NUM_LOTE");
        l.dtFabricacao = q.field(QStringLiteral("DT_FABRICACAO")).asDate();
        l.dtValidade = q.field(QStringLiteral("DT_VALIDAD")).asDate();
        l.qtdAtual = valor(q, "QTD_ATUAL");
        l.qtdReservada = valor(q, "QTD_RESERV");
        l.estado = EstadoLinha::Carregada;
        item.lotes.push_back(l);
    }
    // Each subselect takes the first match, so a serial gives one row however many documents
    // mention it. For both purchase and sale, a document number that is null or 0 is replaced by
    // the document's internal key: number 0 with key 57 shows 57.
    q.setSql(QStringLiteral(
        "select S.ID_SERIAL, S.NUM_SERIAL, S.STATUS, (select first 1 coalesce(nullif(NC.NF_NUMERO, "
        "0), NC.ID_NFCOMPRA) from TB_NFC_SERIAL NS join TB_NFC_ITEM NI on NI.ID_NFCITEM = "
        "NS.ID_NFCITEM join TB_NFCOMPRA NC on NC.ID_NFCOMPRA = NI.ID_NFCOMPRA where NS.ID_SERIAL "
        "= S.ID_SERIAL) as NFCOMPRA, (select first 1 coalesce(nullif(NV.NF_NUMERO, 0), NV.ID_NFVENDA) from "
        "TB_NFV_SERIAL VS join TB_NFV_ITEM VI on VI.ID_NFVITEM = VS.ID_NFVITEM join TB_NFVENDA NV on "
        "NV.ID_NFVENDA = VI.ID_NFVENDA where VS.ID_SERIAL = S.ID_SERIAL) as NFVENDA, (select first 1 CP.COO "
        "from TB_CUPOM_SERIAL KS join TB_CUPOM_ITEM KI on KI.ID_ITEMCUP = KS.ID_ITEMCUP join TB_CUPOM CP on "
        "CP.ID_CUPOM = KI.ID_CUPOM where KS.ID_SERIAL = S.ID_SERIAL) as COO, (select first 1 CU.ID_COMPPROD "
        "from TB_EST_SERIAL_BX SB join TB_EST_COMP_ITEM_USADO CU on CU.ID_ITEMCOMP = SB.ID_ITEMCOMP where "
        "SB.ID_SERIAL = S.ID_SERIAL) as ID_COMPPROD from TB_EST_SERIAL S "
        "where S.ID_IDENTIFICADOR = :ID order by S.NUM_SERIAL, S.ID_SERIAL"));
    q.param(QStringLiteral("ID")).setInteger(item.idIdentificador);
    for (q.open(); !q.eof(); q.next()) {
        TSerialProduto s;
        s.idSerial = inteiro(q, "ID_SERIAL");
        s.numSerial = texto(q, "NUM_SERIAL");
        s.status = texto(q, "STATUS");
        s.nfCompra = texto(q, "NFCOMPRA");
        s.nfVenda = texto(q, "NFVENDA");
        s.coo = texto(q, "COO");
        s.idCompProd = texto(q, "ID_COMPPROD");
        s.estado = EstadoLinha::Carregada;
        item.seriais.push_back(s);
    }
    q.setSql(QStringLiteral("select ID_SIMILAR, ID_IDENTIFICADOR_SIMILAR, DESCRICAO from V_ESTOQUE_SIMILARES "
                            "where ID_IDENTIFICADOR = :ID order by ID_SIMILAR"));
    q.param(QStringLiteral("ID")).setInteger(item.idIdentificador);
    for (q.open(); !q.eof(); q.next()) {
        TSimilarProduto s;
        s.idSimilar = inteiro(q, "ID_SIMILAR");
        s.idIdentificadorSimilar = inteiro(q, "ID_IDENTIFICADOR_SIMILAR");
        s.descricao = texto(q, "DESCRICAO");
        s.estado = EstadoLinha::Carregada;
        item.similares.push_back(s);
    }
}

// The promotion schedule stored for an identifier.
void lePromocao(Connection &conexao, int idIdentificador, TPromocaoProduto &p)
{
    Query q(conexao);
    q.setSql(QStringLiteral("select DT_INICIO, DT_FIM, PERIODO, DIAS_SEMANA from TB_ESTOQUE_PRECOS "
                            "where ID_IDENTIFICADOR = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idIdentificador);
    q.open();
    // With no stored schedule the caller's default dates stay untouched, which is why
    // CarregaProduto sets them beforehand.
    if (q.eof())
        return;
    p.inicio = q.field(QStringLiteral("DT_INICIO")).asDate();
    p.fim = q.field(QStringLiteral("DT_FIM")).asDate();
    p.periodo = texto(q, "PERIODO") == QLatin1String("S");
    p.diasSemana = texto(q, "DIAS_SEMANA") == QLatin1String("S");
    q.setSql(QStringLiteral(
        "select DIA, HR_INICIO, HR_FIM from TB_ESTOQUE_PRECOS_DIAS where ID_IDENTIFICADOR = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idIdentificador);
    for (q.open(); !q.eof(); q.next()) {
        const QString dia = texto(q, "DIA");
        // Turns the stored code into a position: "TER" marks dias[2]. A code not in the list
        // matches nothing and is ignored, and days without a row keep their defaults.
        for (size_t d = 0; d < 7; ++d) {
            if (dia == QLatin1String(CodigosDiasPromocao()[d])) {
                p.dias[d].marcado = true;
                p.dias[d].inicio = texto(q, "HR_INICIO");
                p.dias[d].fim = texto(q, "HR_FIM");
            }
        }
    }
}

} // namespace

// Nothing is written here: the record has no key yet and its single item is marked as added.
// Values come from three places, in this order: fixed defaults, the last saved product, and the
// newest active product in the database.
TCadastroProduto NovoProduto(Connection &conexao, int casasDecimaisPreco, bool simplesNacional,
                             bool usaServicoTributario)
{
    TCadastroProduto c;
    auto &e = c.estoque;
    // The registration moment comes from the database server, so workstations with differing
    // clocks still agree. The time is rebuilt from hours, minutes and seconds to drop the
    // milliseconds.
    const platform::TDateTime agora = shared::LeDataHoraServidor(&conexao, QChar('T'));
    e.dtCadastro = agora.date();
    e.hrCadastro = QTime(agora.toDateTime().time().hour(), agora.toDateTime().time().minute(),
                         agora.toDateTime().time().second());
    e.empCadastro = shared::CnpjEmitente(&conexao);
    {
        // "UN" is proposed only when that unit is registered; otherwise the field starts empty. A
        // count returns one row even for an empty table, so no end check is needed.
        Query q(conexao, QStringLiteral("select count(*) from TB_UNI_MEDIDA where UNIDADE = 'UN'"));
        q.open();
        e.uniMedida = q.field(0).asInteger() > 0 ? QStringLiteral("UN") : QString();
    }
    e.status = QStringLiteral("A");
    e.prcVenda = PrecoMinimoVenda(casasDecimaisPreco);
    e.cfop = QStringLiteral("5102");
    e.gradeSerie = QStringLiteral("N");
    e.codBenefCfop = 0;
    const auto &ultimo = UltimoProdutoGravado();
    e.idTipoItem = ultimo.idTipoItem;
    e.cfopNf = ultimo.cfopNf;

    TItemProduto item;
    item.estado = EstadoLinha::Incluida;
    if (usaServicoTributario) {
        item.consultarImendes = QStringLiteral("S");
        item.refeicaoImendes = QStringLiteral("N");
    }

    // The reference product: the active product with the newest identifier, read from the top of the
    // identifier's descending index (no sort of the product table).
    Query ref(conexao);
    // The left join keeps an active product that has no goods row; its CST and origin columns then
    // read as null instead of the product being passed over.
    ref.setSql(QStringLiteral(
        "select first 1 E.ID_CTI, E.ID_CTI_PART, E.ID_CTI_FCP, E.ID_CTI_CFE, E.CST_PIS, E.CST_COFINS, E.PIS, "
        "E.COFINS, P.CST, P.ORIGEM, P.CST_CFE, P.CST_IPI, P.CSOSN, P.CSOSN_CFE from TB_EST_IDENTIFICADOR I "
        "join TB_ESTOQUE E on E.ID_ESTOQUE = I.ID_ESTOQUE "
        "left join TB_EST_PRODUTO P on P.ID_IDENTIFICADOR = I.ID_IDENTIFICADOR "
        "where E.STATUS = 'A' order by I.ID_IDENTIFICADOR desc"));
    ref.open();
    // Set before looking at the reference product, so these values apply even when the database
    // has no active product. The matching test below keeps that product from overwriting them.
    if (simplesNacional) {
        e.cstPis = e.cstCofins = QStringLiteral("99");
        e.pis = e.cofins = Currency(0);
    }
    if (!ref.eof()) {
        e.idCti = texto(ref, "ID_CTI");
        e.idCtiPart = texto(ref, "ID_CTI_PART");
        e.idCtiFcp = texto(ref, "ID_CTI_FCP");
        e.idCtiCfe = texto(ref, "ID_CTI_CFE");
        if (!simplesNacional) {
            e.cstPis = texto(ref, "CST_PIS");
            e.cstCofins = texto(ref, "CST_COFINS");
            e.pis = valorOpcional(ref, "PIS");
            e.cofins = valorOpcional(ref, "COFINS");
        }
        item.cst = texto(ref, "CST");
        item.origem = texto(ref, "ORIGEM");
        if (item.origem.isEmpty())
            item.origem = item.cst.trimmed().left(1);
        item.cstCfe = texto(ref, "CST_CFE");
        item.cstIpi = texto(ref, "CST_IPI");
        // The CSOSN codes are inherited just for an issuer under Simples Nacional; for others they
        // stay empty.
        if (simplesNacional) {
            item.csosn = texto(ref, "CSOSN");
            item.csosnCfe = texto(ref, "CSOSN_CFE");
        }
        // Comes from the last saved product, not from the reference row, yet it is taken over only
        // when a reference product was found.
        item.cenq = ultimo.cenq;
    }
    c.itens.push_back(item);
    c.itemAtual = 0;
    // The proposed promotion period starts on the registration day and ends 15 days later: 1 March
    // gives 16 March.
    c.promocao.inicio = e.dtCadastro;
    c.promocao.fim = e.dtCadastro.addDays(15);
    return c;
}

// Returns nullopt when the key has no stock row, before anything else is read. The order of the
// steps matters: the stock part must be filled before servicoSelecionado is asked, and the items
// must be complete before their child rows and the promotion are looked up.
std::optional<TCadastroProduto> CarregaProduto(Connection &conexao, int idEstoque)
{
    TCadastroProduto c;
    {
        Query q(conexao);
        q.setSql(QStringLiteral(
            "select E.*, F.NOME as NOMEULT_FORNEC, A.ADICIONAL1, A.ADICIONAL2, X.VALOR as PRC_DOLAR "
            "from TB_ESTOQUE E left join TB_FORNECEDOR F on F.ID_FORNEC = E.ULT_FORNEC "
            "left join TB_EST_ADICIONAL A on A.ID_ESTOQUE = E.ID_ESTOQUE "
            "left join TB_EST_INDEXADOR X on X.ID_ESTOQUE = E.ID_ESTOQUE and X.ID_INDEXADOR = 1 "
            "where E.ID_ESTOQUE = :ID_ESTOQUE"));
        q.param(QStringLiteral("ID_ESTOQUE")).setInteger(idEstoque);
        q.open();
        if (q.eof())
            return std::nullopt;
        leEstoque(q, c.estoque);
        // Sorting by PREFERENCIAL in descending order and taking one row puts the preferred
        // supplier first. A product without suppliers keeps the default.
        q.setSql(QStringLiteral("select first 1 ID_FORNEC from TB_EST_FORNECEDOR where ID_ESTOQUE = :ID "
                                "order by PREFERENCIAL desc"));
        q.param(QStringLiteral("ID")).setInteger(idEstoque);
        q.open();
        if (!q.eof())
            c.estoque.idFornecedorPreferencial = q.field(0).asInteger();
    }
    // Snapshot of the stock part as stored. It is taken after the preferred supplier is read, so
    // that field is equal in both copies.
    c.carregado = c.estoque;
    if (c.servicoSelecionado()) {
        Query q(conexao);
        q.setSql(QStringLiteral("select S.* from TB_EST_SERVICO S join TB_EST_IDENTIFICADOR I on "
                                "I.ID_IDENTIFICADOR = S.ID_IDENTIFICADOR where I.ID_ESTOQUE = :ID"));
        q.param(QStringLiteral("ID")).setInteger(idEstoque);
        q.open();
        if (!q.eof()) {
            c.servico.idIdentificador = inteiro(q, "ID_IDENTIFICADOR");
            c.servico.codLst = texto(q, "COD_LST");
            c.servico.codNbs = texto(q, "COD_NBS");
            c.servico.cnae = texto(q, "CNAE");
            c.servico.cst = texto(q, "CST");
            c.servico.referencia = texto(q, "REFERENCIA");
        }
    }
    // The inner join on TB_EST_PRODUTO leaves out identifiers without a goods row, so a product
    // held only as a service can end with no items. Sorting by both levels keeps the variations of
    // a grid together.
    Query q(conexao);
    q.setSql(QStringLiteral(
        "select P.*, N1.DESCRICAO as DESCNIVEL1, N2.DESCRICAO as DESCNIVEL2, PR.PRC_VENDA as PRC_PROMOCIONAL "
        "from TB_EST_IDENTIFICADOR I join TB_EST_PRODUTO P on P.ID_IDENTIFICADOR = I.ID_IDENTIFICADOR "
        "left join TB_EST_PROD_NIVEL1 N1 on N1.ID_NIVEL1 = P.ID_NIVEL1 "
        "left join TB_EST_PROD_NIVEL2 N2 on N2.ID_NIVEL2 = P.ID_NIVEL2 "
        "left join TB_ESTOQUE_PRECOS PR on PR.ID_IDENTIFICADOR = I.ID_IDENTIFICADOR "
        "where I.ID_ESTOQUE = :ID order by P.ID_NIVEL1, P.ID_NIVEL2, I.ID_IDENTIFICADOR"));
    q.param(QStringLiteral("ID")).setInteger(idEstoque);
    for (q.open(); !q.eof(); q.next()) {
        TItemProduto item;
        leItem(q, item);
        // A product whose IPI is null keeps it as an amount per unit (VLR_IPI): mode "Valor (R$)".
        if (c.itens.empty())
            c.ipiPorValor = q.field(QStringLiteral("IPI")).isNull();
        c.itens.push_back(item);
    }
    // The cursor is finished before the next loop opens its own queries for each item, which is
    // why the child rows are loaded in a second pass.
    q.close();
    for (auto &item : c.itens)
        leLinhasDoIdentificador(conexao, item);
    if (c.itens.empty() && !c.servicoSelecionado())
        c.itens.push_back(TItemProduto{}); // a product that lost its goods row gets an empty one back
    c.itemAtual = 0;
    // The schedule shown is the first identifier's promotion that has one.
    c.promocao.inicio = shared::LeDataHoraServidor(&conexao, QChar('D')).date();
    c.promocao.fim = c.promocao.inicio.addDays(15);
    for (size_t i = 0; i < c.itens.size(); ++i) {
        // A promotional price above zero marks an item as having a promotion. With prices 0, 0 and
        // 9.90 the third item's schedule is loaded and itemAtual becomes 2; with none, the first
        // item stays current.
        if (c.itens[i].prcPromocional > Currency(0)) {
            lePromocao(conexao, c.itens[i].idIdentificador, c.promocao);
            c.itemAtual = int(i);
            break;
        }
    }
    // Called last, once the list of items is final, including the empty row added for a product
    // without one.
    CarregaEmbalagensECombustivel(conexao, c);
    return c;
}

// Starts from a full copy and then removes keys, stock, history and codes, so a field added to the
// record is cloned unless it is reset here. Prices, taxes and the promotion stay as in the source,
// which is itself left unchanged.
TCadastroProduto ClonaProduto(const TCadastroProduto &origem, const QDateTime &cadastro)
{
    TCadastroProduto c = origem;
    // A clone has no stored state to compare with, so the snapshot of the source must not stay
    // attached.
    c.carregado.reset();
    c.estoque.idEstoque = 0;
    c.estoque.dtCadastro = cadastro.date();
    c.estoque.hrCadastro = QTime(cadastro.time().hour(), cadastro.time().minute(), cadastro.time().second());
    c.estoque.prcCusto = Currency(0);
    c.estoque.ultFornec = 0;
    c.estoque.nomeUltFornec.clear();
    c.estoque.ultVenda = QDate();
    c.servico.idIdentificador = 0;
    c.servico.evidencia = false;
    const bool servico = c.servicoSelecionado();
    // A cloned service starts active even if the source was inactive; cloned goods keep the status
    // they had.
    if (servico)
        c.estoque.status = QStringLiteral("A");
    std::vector<TItemProduto> itens;
    for (const auto &i : origem.itens) {
        // Rows the user deleted but has not saved yet are still in the source list and must not
        // come back to life in the clone.
        if (i.estado == EstadoLinha::Excluida)
            continue;
        TItemProduto n = i;
        // Identifier 0 together with the added state makes this a new row; keeping the old key
        // would tie it to the source's goods row.
        n.idIdentificador = 0;
        n.estado = EstadoLinha::Incluida;
        n.codBarra.clear(); // a bar code belongs to one identifier only
        n.referencia.clear();
        n.controlaLocais = QStringLiteral("N");
        if (servico) {
            n.controlaLoteVenda = QStringLiteral("N");
            n.status = QStringLiteral("A");
        }
        // The current and the loaded value are reset together, so the clone does not appear to
        // have had its stock or average price changed.
        n.qtdAtual = n.qtdAtualCarregada = Currency(0);
        n.qtdReservada = Currency(0);
        n.prcMedio = n.prcMedioCarregado = Currency(0);
        n.ultCompra = QDate();
        n.codBarraCarregado.clear();
        n.statusImendesCarregado.clear();
        n.evidencia = false;
        // Lots, serials and similar products are rows of the source's identifier and carry its
        // keys, so the clone begins without them.
        n.lotes.clear();
        n.seriais.clear();
        n.similares.clear();
        n.fotosPendentes.clear();
        n.embalagens.clear(); // a package's codes belong to one product only
        n.combustivelGravado = false;
        itens.push_back(n);
    }
    c.itens = std::move(itens);
    // The same rule as in CarregaProduto: a product that is not a service has at least one item.
    if (c.itens.empty() && !c.servicoSelecionado())
        c.itens.push_back(TItemProduto{});
    // Dropping deleted rows can shift positions, so the source's current index may no longer fit
    // and the first item is chosen.
    c.itemAtual = 0;
    return c;
}

} // namespace tavil::backoffice

// LeVenda: the recorded rows of one till sale into its value, one statement per table group.
#include "pos/sale_data/le_venda.h"

#include <QHash>

#include "fiscal/issuing/linha_dados.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::pos {

using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// A query of the sale's rows, its one parameter :ID bound to the sale.
class Leitura
{
public:
    // The statement is opened at once, so a new object already stands on its first row: fim() can
    // be asked directly, and proxima() is called only after a row has been used.
    Leitura(Transaction &t, int id, const QString &sql) : m_q(t.connection(), sql, &t)
    {
        m_q.param(QStringLiteral("ID")).setInteger(id);
        m_q.open();
    }
    bool fim() const { return m_q.eof(); }
    void proxima() { m_q.next(); }
    // The field comes as asString() gives it, without the null test of inteiro() and valor() and
    // without trimming. Callers that compare a flag with "S" trim it themselves.
    QString texto(const char *campo) const { return m_q.field(QString::fromLatin1(campo)).asString(); }
    // Null becomes 0, so an absent key and a key of 0 read the same. The functions that follow a
    // key, such as leCliente, therefore treat 0 as "none".
    int inteiro(const char *campo) const
    {
        const auto f = m_q.field(QString::fromLatin1(campo));
        return f.isNull() ? 0 : f.asInteger();
    }
    // Null becomes a zero amount. Where a missing row must be told from a recorded zero, the
    // caller asks nulo() about a key column first.
    Currency valor(const char *campo) const
    {
        const auto f = m_q.field(QString::fromLatin1(campo));
        return f.isNull() ? Currency() : f.asCurrency();
    }
    QDate data(const char *campo) const { return m_q.field(QString::fromLatin1(campo)).asDate(); }
    QTime hora(const char *campo) const { return m_q.field(QString::fromLatin1(campo)).asTime(); }
    // Mostly asked of the key of a left-joined table: that key is null when the join found no row,
    // whatever the other columns hold.
    bool nulo(const char *campo) const { return m_q.field(QString::fromLatin1(campo)).isNull(); }

private:
    Query m_q;
};

// Decides whether the sale exists: without a header row it returns false and leaves `v` untouched.
// Besides the header it fills two values kept elsewhere in `v`, the exchange voucher flag and the
// header's own total.
bool leCabecalho(Transaction &t, int id, TDadosVendaPdv &v)
{
    TCabecalhoVendaPdv &c = v.cabecalho;
    // The register comes from the movement the sale belongs to, and only when that gives null from
    // TB_PDV_VENDA_DIRETA. A sale with a movement on register 3 and a direct row naming register 5
    // gives 3. With neither, ID_PDV is null and is read as 0.
    Leitura l(
        t, id,
        QStringLiteral(
            "select V.ID_NFVENDA, V.NF_NUMERO, V.NF_SERIE, V.NF_MODELO, V.DT_EMISSAO, V.HR_SAIDA, V.STATUS, "
            "V.ID_CLIENTE, V.ID_VENDEDOR, V.ID_NATOPE, V.NAT_OPERACAO, V.ID_FMAPGTO, V.ID_PARCELA, "
            "V.ID_TAB_PRECO, V.DT_SAIDA, "
            "V.ID_INTERMED, V.IND_INTERMED, V.IND_PRES, V.VLR_TROCO, V.VLR_JUROS_PARCELAMENTO, "
            "V.DESCONTO_CONDICIONAL, V.SUBTRAI_ICMS_DESON, V.INF_COMP_EDIT, V.INF_COMP_FIXA, "
            "V.INF_COMPLEMENTAR, V.IMP_COMP_TROCA, V.VLR_TOTAL, "
            "coalesce((select first 1 M.ID_PDV from TB_PDV_VENDA P join TB_PDV_MOV M on M.ID_PDV_MOV = "
            "P.ID_PDV_MOV where P.ID_NFVENDA = V.ID_NFVENDA), (select first 1 D.ID_PDV from "
            "TB_PDV_VENDA_DIRETA D where D.ID_NFVENDA = V.ID_NFVENDA)) as ID_PDV "
            "from TB_NFVENDA V where V.ID_NFVENDA = :ID"));
    if (l.fim())
        return false;
    c.id = l.inteiro("ID_NFVENDA");
    c.numero = l.inteiro("NF_NUMERO");
    c.serie = l.texto("NF_SERIE");
    c.modelo = l.texto("NF_MODELO");
    c.emissao = l.data("DT_EMISSAO");
    c.hora = l.hora("HR_SAIDA");
    c.saida = l.data("DT_SAIDA");
    c.status = l.texto("STATUS");
    c.idCliente = l.inteiro("ID_CLIENTE");
    c.idVendedor = l.inteiro("ID_VENDEDOR");
    c.idNaturezaOperacao = l.inteiro("ID_NATOPE");
    c.naturezaOperacao = l.texto("NAT_OPERACAO");
    c.idFormaPagamento = l.inteiro("ID_FMAPGTO");
    c.idParcelamento = l.inteiro("ID_PARCELA");
    c.idTabelaPreco = l.inteiro("ID_TAB_PRECO");
    c.idIntermediador = l.inteiro("ID_INTERMED");
    c.indicadorIntermediador = l.texto("IND_INTERMED");
    c.indicadorPresenca = l.texto("IND_PRES");
    c.troco = l.valor("VLR_TROCO");
    c.jurosParcelamento = l.valor("VLR_JUROS_PARCELAMENTO");
    c.descontoCondicional = l.texto("DESCONTO_CONDICIONAL");
    c.subtraiIcmsDesonerado = l.texto("SUBTRAI_ICMS_DESON");
    c.informacaoComplementar = l.texto("INF_COMP_EDIT");
    c.informacaoFixa = l.texto("INF_COMP_FIXA");
    c.informacaoNota = l.texto("INF_COMPLEMENTAR");
    c.idPdv = l.inteiro("ID_PDV");
    // Blanks around the flag are dropped before the comparison, so a padded column still matches.
    // Whatever is not "S" after that counts as not printed.
    v.comprovanteTrocaImpresso = l.texto("IMP_COMP_TROCA").trimmed() == QStringLiteral("S");
    // This is the total stored in the header, kept apart from totalNota, which
    // leTotaisEIntermediador later takes from the view. The two come from different sources and
    // may be compared.
    v.totais.totalCabecalho = l.valor("VLR_TOTAL");
    return true;
}

// TB_NFE has precedence: TB_SAT is asked only when the sale has no row there. In both tables the
// highest ID_REGISTRO wins, so of registrations 10 and 14 the key and status of 14 are returned.
// With no row in either, `d` stays as it was given.
void leDocumento(Transaction &t, int id, TDocumentoVendaPdv &d)
{
    {
        Leitura l(t, id,
                  QStringLiteral("select first 1 ID_NFE, STATUS from TB_NFE where ID_NFVENDA = :ID order by "
                                 "ID_REGISTRO desc"));
        if (!l.fim()) {
            d.tipo = QStringLiteral("NFCE");
            d.chave = l.texto("ID_NFE");
            d.status = l.texto("STATUS");
            return;
        }
    }
    Leitura l(t, id,
              QStringLiteral("select first 1 CHAVE, STATUS from TB_SAT where ID_NFVENDA = :ID order by "
                             "ID_REGISTRO desc"));
    if (!l.fim()) {
        d.tipo = QStringLiteral("SAT");
        d.chave = l.texto("CHAVE");
        d.status = l.texto("STATUS");
    }
}

void leConsumidor(Transaction &t, int id, std::optional<TConsumidorVendaPdv> &consumidor)
{
    // The left joins keep the consumer's name even when no pre-sale registration, pre-sale or city
    // is found. Since the joins through TB_PREVENDA_CLIENTE could return several rows for one
    // name, "first 1" holds the result to one.
    Leitura l(t, id,
              QStringLiteral(
                  "select first 1 N.NOME, N.CPF_CNPJ, N.EMAIL, N.ID_PV_CADASTRO, C.ID_CLIPREV, C.END_LOGRAD, "
                  "C.END_NUMERO, C.END_COMPLE, C.END_BAIRRO, C.ID_CIDADE, CID.NOME as CIDADE, CID.SIGLA_UF, "
                  "P.TIPO from TB_NFVENDA_NOME N "
                  "left join TB_PREVENDA_CADASTRO C on C.ID_CLIPREV = N.ID_PV_CADASTRO "
                  "left join TB_PREVENDA_CLIENTE PC on PC.ID_CLIPREV = C.ID_CLIPREV "
                  "left join TB_PREVENDA P on P.ID_PREVENDA = PC.ID_PREVENDA "
                  "left join TB_CIDADE_SIS CID on CID.ID_CIDADE = C.ID_CIDADE where N.ID_NFVENDA = :ID"));
    if (l.fim())
        return;
    // The consumer is stored before the registration is looked at, so a name or document without
    // an address is still returned. The registration's key is taken from the name row, and stays
    // even if the registration itself is not found.
    consumidor = TConsumidorVendaPdv{l.texto("NOME"), l.texto("CPF_CNPJ"), l.texto("EMAIL"),
                                     l.inteiro("ID_PV_CADASTRO"), std::nullopt};
    // C.ID_CLIPREV is the joined table's own key, so null means that no registration row exists.
    // N.ID_PV_CADASTRO could not tell, because it may hold a key that the join does not find.
    if (l.nulo("ID_CLIPREV"))
        return;
    TCadastroPreVendaPdv c;
    c.tipoPreVenda = l.texto("TIPO");
    c.endereco.logradouro = l.texto("END_LOGRAD");
    c.endereco.numero = l.texto("END_NUMERO");
    c.endereco.complemento = l.texto("END_COMPLE");
    c.endereco.bairro = l.texto("END_BAIRRO");
    c.endereco.idCidade = l.inteiro("ID_CIDADE");
    c.endereco.cidade = l.texto("CIDADE");
    c.endereco.uf = l.texto("SIGLA_UF");
    consumidor->cadastro = c;
}

// The customer the header names, with the name of its city, state and country, its cash-back programme and
// its credit limit.
void leCliente(Transaction &t, int idCliente, TDadosVendaPdv &v)
{
    // A null ID_CLIENTE was turned into 0 by the header read, so a sale without a customer ends
    // here and leaves the address and account in `v` untouched.
    if (idCliente <= 0)
        return;
    // Here :ID is bound to the customer's key, not to the sale's. The left joins keep the customer
    // when its city or country has no row in the system tables.
    Leitura l(t, idCliente,
              QStringLiteral("select C.END_TIPO, C.END_LOGRAD, C.END_NUMERO, C.END_COMPLE, C.END_BAIRRO, "
                             "C.END_CEP, C.ID_CIDADE, CID.NOME as CIDADE, CID.SIGLA_UF, C.ID_PAIS, "
                             "PAIS.NOME as PAIS, C.DDD_COMER, C.FONE_COMER, C.ID_CASHBACK, C.LIMITE "
                             "from TB_CLIENTE C "
                             "left join TB_CIDADE_SIS CID on CID.ID_CIDADE = C.ID_CIDADE "
                             "left join TB_PAIS_SIS PAIS on PAIS.ID_PAIS = C.ID_PAIS "
                             "where C.ID_CLIENTE = :ID"));
    if (l.fim())
        return;
    TEnderecoVendaPdv e;
    e.tipoLogradouro = l.texto("END_TIPO");
    e.logradouro = l.texto("END_LOGRAD");
    e.numero = l.texto("END_NUMERO");
    e.complemento = l.texto("END_COMPLE");
    e.bairro = l.texto("END_BAIRRO");
    e.cep = l.texto("END_CEP");
    e.idCidade = l.inteiro("ID_CIDADE");
    e.cidade = l.texto("CIDADE");
    e.uf = l.texto("SIGLA_UF");
    e.idPais = l.inteiro("ID_PAIS");
    e.pais = l.texto("PAIS");
    e.ddd = l.texto("DDD_COMER");
    e.telefone = l.texto("FONE_COMER");
    v.enderecoCliente = e;
    // Both columns may be null: no programme reads as key 0, and an unset limit reads the same as
    // a limit of zero.
    v.contaCliente = TContaClienteVendaPdv{l.inteiro("ID_CASHBACK"), l.valor("LIMITE")};
}

// Follows the header's seller key, so leCabecalho must have run first. A key of 0 or an employee
// that is not found leaves `vendedor` as it was given.
void leVendedor(Transaction &t, int idVendedor, std::optional<TVendedorVendaPdv> &vendedor)
{
    if (idVendedor <= 0)
        return;
    Leitura l(t, idVendedor,
              QStringLiteral("select NOME, APELIDO from TB_FUNCIONARIO where ID_FUNCIONARIO = :ID"));
    if (!l.fim())
        vendedor = TVendedorVendaPdv{l.texto("NOME"), l.texto("APELIDO")};
}

// Builds the item list that the later item readers complete, so it has to run before them. Each
// item and its side tables come as one joined row; this relies on every side table holding at most
// one row per ID_NFVITEM, because a second one would list the item twice.
void leItens(Transaction &t, int id, std::vector<TItemVendaPdv> &itens)
{
    // The TEM_ columns select the key of each left-joined tax table. They carry no value of their
    // own and serve only to show whether that tax has a row for the item.
    Leitura l(
        t, id,
        QStringLiteral(
            "select I.ID_NFVITEM, I.NUM_ITEM, I.ID_IDENTIFICADOR, I.QTD_ITEM, I.UNI_MEDIDA, I.VLR_UNIT, "
            "I.VLR_TOTAL, "
            "I.VLR_DESC, I.VLR_DESC_SCANN, I.VLR_FRETE, I.VLR_SEGURO, I.VLR_DESPESA, I.VLR_CUSTO, "
            "I.VLR_MEDIO, I.CF, "
            "I.CFOP, I.CSOSN, I.REFERENCIA, I.ID_TAB_PRECO, I.VLR_TOTTRIB, I.VLR_TRIB_FED, I.VLR_TRIB_EST, "
            "I.VLR_TRIB_MUN, I.ID_MOTIVO_DESO, I.VLR_ICM_DESO, "
            "IC.ID_NFVITEM as TEM_ICMS, IC.CST_ICMS, IC.ALIQ_ICMS, IC.POR_BC_ICMS, IC.VLR_BC_ICMS, "
            "IC.VLR_ICMS, "
            "IC.COD_BENEFICIO, F.ID_NFVITEM as TEM_FCP, F.POR_FCP, F.VLR_BC_FCP, F.VLR_FCP, "
            "S.ID_NFVITEM as TEM_ST, S.MVA, S.POR_BC_ICMS_ST, S.VLR_BC_ICMS_ST, S.VLR_ST, S.ALIQ_ST_DEST, "
            "P.ID_NFVITEM as TEM_PIS, P.CST_PIS, P.ALIQ_PIS, P.POR_BC_PIS, P.VLR_BC_PIS, P.VLR_PIS, "
            "C.ID_NFVITEM as TEM_COFINS, C.CST_COFINS, C.ALIQ_COFINS, C.POR_BC_COFINS, C.VLR_BC_COFINS, "
            "C.VLR_COFINS, ISS.ID_NFVITEM as TEM_ISS, ISS.ALIQ_ISS, ISS.VLR_BC_ISS, ISS.VLR_ISS, "
            "CM.POR_COMISSAO, O.OBSERVACAO "
            "from TB_NFV_ITEM I "
            "left join TB_NFV_ITEM_ICMS IC on IC.ID_NFVITEM = I.ID_NFVITEM "
            "left join TB_NFV_ITEM_FCP F on F.ID_NFVITEM = I.ID_NFVITEM "
            "left join TB_NFV_ITEM_ST S on S.ID_NFVITEM = I.ID_NFVITEM "
            "left join TB_NFV_ITEM_PIS P on P.ID_NFVITEM = I.ID_NFVITEM "
            "left join TB_NFV_ITEM_COFINS C on C.ID_NFVITEM = I.ID_NFVITEM "
            "left join TB_NFV_ITEM_ISS ISS on ISS.ID_NFVITEM = I.ID_NFVITEM "
            "left join TB_NFV_ITEM_COMISSAO CM on CM.ID_NFVITEM = I.ID_NFVITEM "
            "left join TB_NFV_ITEM_OBSERV O on O.ID_NFVITEM = I.ID_NFVITEM "
            "where I.ID_NFVENDA = :ID order by I.NUM_ITEM, I.ID_NFVITEM"));
    // Items come in the order of their number, and the key settles the order between items that
    // share a number.
    for (; !l.fim(); l.proxima()) {
        TItemVendaPdv i;
        i.id = l.inteiro("ID_NFVITEM");
        i.numero = l.inteiro("NUM_ITEM");
        i.idIdentificador = l.inteiro("ID_IDENTIFICADOR");
        i.quantidade = l.valor("QTD_ITEM");
        i.unidade = l.texto("UNI_MEDIDA");
        i.unitario = l.valor("VLR_UNIT");
        i.total = l.valor("VLR_TOTAL");
        // VLR_DESC holds the whole discount, the promotion's included.
        i.descontoPromocao = l.valor("VLR_DESC_SCANN");
        // Needs descontoPromocao set on the line before. A VLR_DESC of 5.00 with a VLR_DESC_SCANN
        // of 2.00 gives 2.00 for the promotion and 3.00 for the item; adding both gives the stored
        // discount again.
        i.descontoItem = l.valor("VLR_DESC") - i.descontoPromocao;
        i.frete = l.valor("VLR_FRETE");
        i.seguro = l.valor("VLR_SEGURO");
        i.despesas = l.valor("VLR_DESPESA");
        i.custo = l.valor("VLR_CUSTO");
        i.custoMedio = l.valor("VLR_MEDIO");
        i.cf = l.texto("CF");
        i.cfop = l.texto("CFOP");
        i.csosn = l.texto("CSOSN");
        i.referencia = l.texto("REFERENCIA");
        i.idTabelaPreco = l.inteiro("ID_TAB_PRECO");
        i.tributosAproximados = l.valor("VLR_TOTTRIB");
        i.tributosFederais = l.valor("VLR_TRIB_FED");
        i.tributosEstaduais = l.valor("VLR_TRIB_EST");
        i.tributosMunicipais = l.valor("VLR_TRIB_MUN");
        i.motivoDesoneracao = l.inteiro("ID_MOTIVO_DESO");
        i.icmsDesonerado = l.valor("VLR_ICM_DESO");
        // Commission and observation have no TEM_ column, so an item without a commission row
        // reads the same as one with a commission of zero.
        i.comissao = l.valor("POR_COMISSAO");
        i.observacao = l.texto("OBSERVACAO");
        // A tax group is filled only when its row exists. That keeps "no row recorded" apart from
        // "recorded with zero amounts", which valor() alone would merge, since it turns null into
        // zero. The same test guards each of the groups below.
        if (!l.nulo("TEM_ICMS"))
            i.icms =
                TIcmsItemVendaPdv{l.texto("CST_ICMS"),    l.valor("ALIQ_ICMS"), l.valor("POR_BC_ICMS"),
                                  l.valor("VLR_BC_ICMS"), l.valor("VLR_ICMS"),  l.texto("COD_BENEFICIO")};
        if (!l.nulo("TEM_FCP"))
            i.fcp = TFcpItemVendaPdv{l.valor("POR_FCP"), l.valor("VLR_BC_FCP"), l.valor("VLR_FCP")};
        if (!l.nulo("TEM_ST"))
            i.substituicao = TSubstituicaoItemVendaPdv{l.valor("MVA"), l.valor("POR_BC_ICMS_ST"),
                                                       l.valor("VLR_BC_ICMS_ST"), l.valor("VLR_ST"),
                                                       l.valor("ALIQ_ST_DEST")};
        if (!l.nulo("TEM_PIS"))
            i.pis = TContribuicaoItemVendaPdv{l.texto("CST_PIS"), l.valor("ALIQ_PIS"), l.valor("POR_BC_PIS"),
                                              l.valor("VLR_BC_PIS"), l.valor("VLR_PIS")};
        if (!l.nulo("TEM_COFINS"))
            i.cofins = TContribuicaoItemVendaPdv{l.texto("CST_COFINS"), l.valor("ALIQ_COFINS"),
                                                 l.valor("POR_BC_COFINS"), l.valor("VLR_BC_COFINS"),
                                                 l.valor("VLR_COFINS")};
        if (!l.nulo("TEM_ISS"))
            i.iss = TIssItemVendaPdv{l.valor("ALIQ_ISS"), l.valor("VLR_BC_ISS"), l.valor("VLR_ISS")};
        itens.push_back(std::move(i));
    }
}

// The items by their key.
QHash<int, TItemVendaPdv *> PorId(std::vector<TItemVendaPdv> &itens)
{
    // The pointers lead into the caller's vector and hold only while it is neither resized nor
    // reordered. The map is therefore built after leItens has filled the list, and is used only
    // while existing items are changed in place.
    QHash<int, TItemVendaPdv *> porId;
    for (TItemVendaPdv &i : itens)
        porId.insert(i.id, &i);
    return porId;
}

// Batches and serial numbers are read by two statements rather than one join: an item with 2
// batches and 3 serials would come back as 6 rows from a join, and each value would be repeated.
void leLotesESeriais(Transaction &t, int id, std::vector<TItemVendaPdv> &itens)
{
    const QHash<int, TItemVendaPdv *> porId = PorId(itens);
    {
        Leitura l(
            t, id,
            QStringLiteral("select L.ID_NFVITEM, L.ID_LOTE, L.QTIDADE from TB_NFV_LOTE L join TB_NFV_ITEM I "
                           "on I.ID_NFVITEM = L.ID_NFVITEM where I.ID_NFVENDA = :ID order by L.ID_NFVITEM, "
                           "L.ID_LOTE"));
        // value() gives a null pointer for a key that is not in the map, so a row whose item is
        // not in the list is skipped. Entries are appended, so a second run over the same items
        // would double them.
        for (; !l.fim(); l.proxima())
            if (TItemVendaPdv *i = porId.value(l.inteiro("ID_NFVITEM")))
                i->lotes.push_back({l.inteiro("ID_LOTE"), l.valor("QTIDADE")});
    }
    Leitura l(t, id,
              QStringLiteral("select S.ID_NFVITEM, S.ID_SERIAL from TB_NFV_SERIAL S join TB_NFV_ITEM I on "
                             "I.ID_NFVITEM = S.ID_NFVITEM where I.ID_NFVENDA = :ID order by S.ID_NFVITEM, "
                             "S.ID_SERIAL"));
    for (; !l.fim(); l.proxima())
        if (TItemVendaPdv *i = porId.value(l.inteiro("ID_NFVITEM")))
            i->seriais << l.inteiro("ID_SERIAL");
}

// What the fiscal documents read of each item: its row of the sale's item view with the product's fuel row
// and the batches that carry every date, the serial numbers, the product's own registration.
void leItensFiscais(Transaction &t, int id, std::vector<TItemVendaPdv> &itens)
{
    using fiscal::TLinhaDados;
    Connection &c = t.connection();
    // Keyed by qint64, like the maps the fiscal helpers return, instead of the int map that PorId
    // builds. The same rule holds for its pointers: `itens` must not change size while they are in
    // use.
    QHash<qint64, TItemVendaPdv *> porId;
    for (TItemVendaPdv &i : itens)
        porId.insert(i.id, &i);
    // The fuel rows are keyed by the product's ID_IDENTIFICADOR, not by the item, so two items of
    // the same product find the same row.
    const QHash<qint64, TLinhaDados> combustiveis = fiscal::LinhaPorChave(
        c, t,
        QStringLiteral("select C.* from TB_EST_PRODUTO_COMBUSTIVEL C where C.ID_IDENTIFICADOR in (select "
                       "I.ID_IDENTIFICADOR from TB_NFV_ITEM I where I.ID_NFVENDA = :ID)"),
        id, QStringLiteral("ID_IDENTIFICADOR"));
    // Several batches may belong to one item, so the rows are grouped under its key. A batch
    // lacking its number, quantity or either date is left out here, though leLotesESeriais still
    // lists it in `lotes`; the two lists can differ in length.
    const QHash<qint64, fiscal::TLinhas> lotes = fiscal::LinhasPorChave(
        c, t,
        QStringLiteral(
            "select DT_FABRICACAO, DT_VALIDADE, QTD_VENDIDA, NUM_LOTE, ID_NFVITEM from "
            "V_NFV_ITEM_LOTE where ID_NFVENDA = :ID and NUM_LOTE is not null and QTD_VENDIDA is not "
            "null and DT_FABRICACAO is not null and DT_VALIDADE is not null"),
        id, QStringLiteral("ID_NFVITEM"));
    for (const TLinhaDados &l : fiscal::Linhas(
             c, t, QStringLiteral("select * from V_NFV_ITEM where ID_NFVENDA = :ID order by ID_NFVITEM"),
             id)) {
        TItemVendaPdv *i = porId.value(l.inteiro(QStringLiteral("ID_NFVITEM")));
        if (!i)
            continue;
        // Looked up with constFind so that a product without a fuel row can be passed on as a null
        // pointer. Otherwise the pointer leads into `combustiveis`, which outlives this loop.
        const auto combustivel = combustiveis.constFind(l.inteiro(QStringLiteral("ID_IDENTIFICADOR")));
        // The item's view row, its optional fuel row and its batches are combined here. value()
        // gives an empty list for an item without complete batches.
        i->fiscal = fiscal::ItemFiscalDaLinha(l, combustivel != combustiveis.cend() ? &*combustivel : nullptr,
                                              lotes.value(i->id));
    }
    {
        // These are the serials' printed numbers, while `seriais` holds their keys. The statement
        // sets no order, so the two lists must not be matched by position.
        Leitura l(
            t, id,
            QStringLiteral("select ID_NFVITEM, NUM_SERIAL from V_NFV_ITEM_SERIAL where ID_NFVENDA = :ID"));
        for (; !l.fim(); l.proxima())
            if (TItemVendaPdv *i = porId.value(l.inteiro("ID_NFVITEM")))
                i->numerosSerie << l.texto("NUM_SERIAL");
    }
    // Reads the current registration, not what the sale recorded: unit and CFOP through the
    // identifier's stock row, MVA from the product row and CNAE from the service row. The left
    // joins return the item whichever of these rows exist. This MVA is separate from the one in
    // `substituicao`, which comes from the item's own tax row.
    Leitura l(t, id,
              QStringLiteral("select I.ID_NFVITEM, E.UNI_MEDIDA, E.CFOP_NF, P.MVA, SV.CNAE "
                             "from TB_NFV_ITEM I "
                             "left join TB_EST_IDENTIFICADOR EI on EI.ID_IDENTIFICADOR = I.ID_IDENTIFICADOR "
                             "left join TB_ESTOQUE E on E.ID_ESTOQUE = EI.ID_ESTOQUE "
                             "left join TB_EST_PRODUTO P on P.ID_IDENTIFICADOR = I.ID_IDENTIFICADOR "
                             "left join TB_EST_SERVICO SV on SV.ID_IDENTIFICADOR = I.ID_IDENTIFICADOR "
                             "where I.ID_NFVENDA = :ID"));
    for (; !l.fim(); l.proxima()) {
        TItemVendaPdv *i = porId.value(l.inteiro("ID_NFVITEM"));
        if (!i)
            continue;
        // Assigned even when none of the registration rows was found; the MVA is then zero.
        i->produto =
            TProdutoItemVendaPdv{l.texto("UNI_MEDIDA"), l.texto("CFOP_NF"), l.valor("MVA"), l.texto("CNAE")};
    }
}

// The totals the sale's view computes, the services' withheld taxes and the intermediary.
void leTotaisEIntermediador(Transaction &t, int id, TDadosVendaPdv &v)
{
    {
        Leitura l(
            t, id,
            QStringLiteral("select TOT_TOTTRIB, TOT_NF, TOT_SERVICO, TOT_BC_ISS, TOT_ISS, TOT_PIS_SERVICO, "
                           "TOT_COFINS_SERVICO from V_NFV where ID_NFVENDA = :ID"));
        if (!l.fim()) {
            // The totals are set field by field through this reference, not by assigning a whole
            // new value. That preserves totalCabecalho, which leCabecalho has already stored in
            // the same structure.
            TTotaisVendaPdv &o = v.totais;
            o.tributosAproximados = l.valor("TOT_TOTTRIB");
            o.totalNota = l.valor("TOT_NF");
            o.servicos = l.valor("TOT_SERVICO");
            o.baseISS = l.valor("TOT_BC_ISS");
            o.iss = l.valor("TOT_ISS");
            o.pisServicos = l.valor("TOT_PIS_SERVICO");
            o.cofinsServicos = l.valor("TOT_COFINS_SERVICO");
        }
    }
    {
        Leitura l(t, id,
                  QStringLiteral(
                      "select tbi.RET_IRRF, tbi.RET_CSLL from TB_NFV_ITEM tbv inner join "
                      "TB_NFV_ITEM_ISS tbi on tbi.ID_NFVITEM = tbv.ID_NFVITEM where tbv.ID_NFVENDA = :ID"));
        // The withheld taxes are summed over the sale's service items: rows with an IRRF of 1.50
        // and 0.75 give 2.25, and a null counts as zero. The sum adds to what `v` already holds,
        // so a second run on the same value would count them twice.
        for (; !l.fim(); l.proxima()) {
            v.totais.retencaoIRRF += l.valor("RET_IRRF");
            v.totais.retencaoCSLL += l.valor("RET_CSLL");
        }
    }
    // Needs the header read first. A sale without an intermediary has key 0 and ends here.
    if (v.cabecalho.idIntermediador <= 0)
        return;
    // Bound to the intermediary's key, not to the sale's. The inner join requires the
    // intermediary's customer as well, so if either is missing `intermediador` is not assigned.
    Leitura l(t, v.cabecalho.idIntermediador,
              QStringLiteral("select vcli.CPF_CNPJ, tbim.IDENT_USUARIO from V_CLIENTES vcli inner join "
                             "TB_INTERMED_MKTPLACE tbim on vcli.ID_CLIENTE = tbim.ID_CLIENTE where "
                             "tbim.ID_INTERMED = :ID"));
    if (!l.fim())
        v.intermediador = TIntermediadorVendaPdv{l.texto("CPF_CNPJ"), l.texto("IDENT_USUARIO")};
}

// What an item carries beyond its prices and taxes: the promotion, the exchange voucher, the wholesale
// price, the shipment it settles, the internal poverty fund's share and the documents it came from.
void leComplementosItens(Transaction &t, int id, std::vector<TItemVendaPdv> &itens)
{
    const QHash<int, TItemVendaPdv *> porId = PorId(itens);
    // The order item and service order item are taken by "first 1" subqueries instead of joins, so
    // an item linked to several of them still gives one row. The TEM_ columns again show whether
    // the left-joined row exists.
    Leitura l(
        t, id,
        QStringLiteral("select I.ID_NFVITEM, I.CODPROMOSCANNTECH, I.IMP_COMP_TROCA, I.QTD_ATACADO, "
                       "I.TP_PRC_ATACADO, I.ID_CTAREC_NFCE5949, FI.ID_NFVITEM as TEM_FCP_INTERNO, "
                       "FI.POR_FCP, FI.VLR_FCP, PA.ID_NFVITEM as TEM_PRECO_ATACADO, PA.PRC_ORIGINAL, "
                       "PA.DESC_ORIGINAL, (select first 1 PV.ID_ITEMPED from TB_PED_VENDA_NFVENDA PV "
                       "where PV.ID_NFVITEM = I.ID_NFVITEM) as ID_ITEMPED, (select first 1 OS.ID_ITEMOS "
                       "from TB_OS_NFVENDA OS where OS.ID_NFVITEM = I.ID_NFVITEM) as ID_ITEMOS "
                       "from TB_NFV_ITEM I "
                       "left join TB_NFV_ITEM_ICMS_PARTILHA FI on FI.ID_NFVITEM = I.ID_NFVITEM "
                       "left join TB_NFV_ITEM_PRCATACADO PA on PA.ID_NFVITEM = I.ID_NFVITEM "
                       "where I.ID_NFVENDA = :ID"));
    for (; !l.fim(); l.proxima()) {
        TItemVendaPdv *i = porId.value(l.inteiro("ID_NFVITEM"));
        if (!i)
            continue;
        i->codigoPromocao = l.inteiro("CODPROMOSCANNTECH");
        i->comprovanteTroca = l.texto("IMP_COMP_TROCA").trimmed() == QStringLiteral("S");
        i->quantidadeAtacado = l.valor("QTD_ATACADO");
        i->tipoPrecoAtacado = l.inteiro("TP_PRC_ATACADO");
        i->idContaReceberRemessa = l.inteiro("ID_CTAREC_NFCE5949");
        // Without this test an item with no row in TB_NFV_ITEM_ICMS_PARTILHA would look like one
        // with a share of zero. The wholesale price below is guarded for the same reason.
        if (!l.nulo("TEM_FCP_INTERNO"))
            i->fcpInterno = TFcpInternoItemVendaPdv{l.valor("POR_FCP"), l.valor("VLR_FCP")};
        if (!l.nulo("TEM_PRECO_ATACADO"))
            i->precoAtacado = TPrecoAtacadoItemVendaPdv{l.valor("PRC_ORIGINAL"), l.valor("DESC_ORIGINAL")};
        i->idItemPedido = l.inteiro("ID_ITEMPED");
        i->idItemOs = l.inteiro("ID_ITEMOS");
    }
    // In these rows NUM_DOCTO holds the sale item's key, as the join shows. The filter on
    // DOCUMENTO is needed because a row of another kind could carry a number equal to an item's
    // key.
    Leitura pv(t, id,
               QStringLiteral("select M.NUM_DOCTO, M.ID_ITEMPREV from TB_PREVENDA_ITEM_IMPORTADO M join "
                              "TB_NFV_ITEM I on I.ID_NFVITEM = M.NUM_DOCTO where M.DOCUMENTO = 'N' and "
                              "I.ID_NFVENDA = :ID order by M.NUM_DOCTO, M.ID_ITEMPREV"));
    // One sale item may have been imported from several pre-sale items, so the keys are appended
    // to a list, in ascending order for each item.
    for (; !pv.fim(); pv.proxima())
        if (TItemVendaPdv *i = porId.value(pv.inteiro("NUM_DOCTO")))
            i->itensPreVenda << pv.inteiro("ID_ITEMPREV");
}

// Works in two passes: the first lists the payments with their method and plan, the second looks
// up each payment's card data by its own key and completes the payment in place.
void lePagamentos(Transaction &t, int id, std::vector<TPagamentoVendaPdv> &pagamentos)
{
    {
        // The left joins keep a payment whose method or plan is no longer registered. The
        // institution and the withdrawal come from "first 1" subqueries, so several rows in those
        // tables cannot repeat the payment.
        Leitura l(
            t, id,
            QStringLiteral(
                "select tnp.ID_NUMPAG, tnp.ID_FMANFCE, tnp.ID_PARCELA, tnp.VLR_PAGTO, tnp.MEIO_PAGTO, "
                "tnp.TEF_BIN, tnp.TEF_CODIGO_CARTAO, tnp.TEF_CODIGO_AUTORIZACAO, tnp.PIX_COD_AUTORIZACAO, "
                "tnp.TRANSACAO_CONFIRMADA, tfp.ID_FMANFCE as FORMA_CADASTRADA, tfp.ID_NFCE as CODIGO_FISCAL, "
                "tfp.DESCRICAO, tp.ID_PARCELA as PLANO_CADASTRADO, tp.N_PARCELAS, "
                "(select first 1 vf.INSTITUICAO_FINANCEIRA from TB_VFPE vf where vf.ID_NUMPAG = "
                "tnp.ID_NUMPAG) as INSTITUICAO_FINANCEIRA, (select first 1 sq.VLR_SAQUE from "
                "TB_NFVENDA_FMAPAGTO_NFCE_SAQUE sq where sq.ID_NUMPAG = tnp.ID_NUMPAG) as VLR_SAQUE "
                "from TB_NFVENDA_FMAPAGTO_NFCE tnp "
                "left join TB_FORMA_PAGTO_NFCE tfp on tfp.ID_FMANFCE = tnp.ID_FMANFCE "
                "left join TB_PARCELAMENTO tp on tp.ID_PARCELA = tnp.ID_PARCELA "
                "where tnp.ID_NFVENDA = :ID order by tnp.ID_NUMPAG"));
        for (; !l.fim(); l.proxima()) {
            TPagamentoVendaPdv p;
            p.id = l.inteiro("ID_NUMPAG");
            p.idForma = l.inteiro("ID_FMANFCE");
            p.idParcelamento = l.inteiro("ID_PARCELA");
            p.valor = l.valor("VLR_PAGTO");
            p.meio = l.texto("MEIO_PAGTO");
            p.tefBin = l.texto("TEF_BIN");
            p.tefCodigoCartao = l.texto("TEF_CODIGO_CARTAO");
            p.tefAutorizacao = l.texto("TEF_CODIGO_AUTORIZACAO");
            p.pixAutorizacao = l.texto("PIX_COD_AUTORIZACAO");
            p.transacaoConfirmada = l.texto("TRANSACAO_CONFIRMADA");
            // ID_FMANFCE is read twice: from the payment as idForma and from the method's table as
            // FORMA_CADASTRADA. A payment that names method 7 when no such row exists gives
            // idForma 7 and formaCadastrada false. planoCadastrado works the same way for the
            // plan.
            p.formaCadastrada = !l.nulo("FORMA_CADASTRADA");
            p.codigoFiscal = l.texto("CODIGO_FISCAL");
            p.descricao = l.texto("DESCRICAO");
            p.planoCadastrado = !l.nulo("PLANO_CADASTRADO");
            p.parcelasPlano = l.texto("N_PARCELAS");
            p.instituicaoFinanceira = l.texto("INSTITUICAO_FINANCEIRA");
            p.saque = l.valor("VLR_SAQUE");
            pagamentos.push_back(std::move(p));
        }
    }
    // Runs one more statement per payment, so a sale with three payments takes three. The loop
    // needs the reference, because a copy would lose the card data assigned at its end.
    for (TPagamentoVendaPdv &p : pagamentos) {
        // Bound to the payment's key. In SQL, joining text with null gives null, so each document
        // is put through coalesce first: an administrator with a CPF row and no CNPJ row still
        // returns its CPF. If both were present, the result would be the two run together.
        Leitura l(t, p.id,
                  QStringLiteral(
                      "select first 1 ban.DESCRICAO as BANDEIRA, adm.DESCRICAO as ADMINISTRADORA, "
                      "trim(cast(coalesce(tpj.CNPJ, '') as varchar(18))) || "
                      "trim(cast(coalesce(tpf.CPF, '') as varchar(18))) as CPF_CNPJ, car.FORMA_ENVIO, "
                      "car.NUM_AUT, car.ID_BANDEIRA, car.ID_ADMINISTRADORA, car.STONE_ID, car.PEDIDO_ID, "
                      "car.COBRANCA_ID, car.POS_SERIAL, car.INF_MANUAL from TB_NFCE_BANDEIRA car "
                      "left join TB_CARTAO_ADMINISTRADORA adm on adm.ID_ADMINISTRADORA = "
                      "car.ID_ADMINISTRADORA "
                      "left join TB_CARTAO_BANDEIRA ban on ban.ID_BANDEIRA = car.ID_BANDEIRA "
                      "left join TB_CLIENTE cli on cli.ID_CLIENTE = adm.ID_CLIENTE "
                      "left join TB_CLI_PJ tpj on tpj.ID_CLIENTE = cli.ID_CLIENTE "
                      "left join TB_CLI_PF tpf on tpf.ID_CLIENTE = cli.ID_CLIENTE "
                      "where car.ID_NUMPAG = :ID"));
        // A payment without a row in TB_NFCE_BANDEIRA, such as one made without a card, is left
        // with `cartao` unassigned.
        if (l.fim())
            continue;
        // The first five values are given by position, so they must follow the order in which the
        // structure declares its fields. The rest are set by name.
        TCartaoPagamentoVendaPdv c{l.texto("BANDEIRA"), l.texto("ADMINISTRADORA"), l.texto("CPF_CNPJ"),
                                   l.inteiro("FORMA_ENVIO"), l.texto("NUM_AUT")};
        c.idBandeira = l.inteiro("ID_BANDEIRA");
        c.idAdministradora = l.inteiro("ID_ADMINISTRADORA");
        c.stoneId = l.texto("STONE_ID");
        c.pedidoId = l.texto("PEDIDO_ID");
        c.cobrancaId = l.texto("COBRANCA_ID");
        c.posSerial = l.texto("POS_SERIAL");
        c.informacaoManual = l.texto("INF_MANUAL");
        p.cartao = c;
    }
}

// Goes from the link table to the receivables with an inner join, so a link whose receivable no
// longer exists yields no instalment. The payment's key is kept as text here, unlike the integer
// key in TPagamentoVendaPdv.
void leParcelas(Transaction &t, int id, std::vector<TParcelaVendaPdv> &parcelas)
{
    Leitura l(
        t, id,
        QStringLiteral("select R.ID_CTAREC, V.ID_NUMPAG, R.ID_CLIENTE, R.ID_PORTADOR, R.DOCUMENTO, "
                       "R.DT_VENCTO, R.VLR_CTAREC, (select count(*) from TB_CTAREC_BAIXA B where "
                       "B.ID_CTAREC = R.ID_CTAREC) as BAIXAS, R.HISTORICO, R.INV_REFERENCIA, R.NSU_CARTAO, "
                       "R.DT_EMISSAO, R.ID_CONTA, R.ID_CTAPLA_ORIGEM, R.ID_VENDEDOR, R.ID_TIPO_CLIENTE, "
                       "R.ID_VENDA from TB_NFV_CTAREC V join TB_CONTA_RECEBER R "
                       "on R.ID_CTAREC = V.ID_CTAREC where V.ID_NFVENDA = :ID order by R.ID_CTAREC"));
    for (; !l.fim(); l.proxima()) {
        // Filled by position, so the order must match the structure's declaration. The last value
        // says whether the instalment has been settled at all: 0 settlements give false, 1 or 2
        // give true. Counting them in a subquery keeps one row per instalment, where a join would
        // repeat it for each settlement.
        TParcelaVendaPdv p{l.inteiro("ID_CTAREC"),   l.texto("ID_NUMPAG"),   l.inteiro("ID_CLIENTE"),
                           l.inteiro("ID_PORTADOR"), l.texto("DOCUMENTO"),   l.data("DT_VENCTO"),
                           l.valor("VLR_CTAREC"),    l.inteiro("BAIXAS") > 0};
        p.historico = l.texto("HISTORICO");
        p.referencia = l.texto("INV_REFERENCIA");
        p.nsu = l.texto("NSU_CARTAO");
        p.emissao = l.data("DT_EMISSAO");
        p.idContaBancaria = l.inteiro("ID_CONTA");
        p.idContaPlanoOrigem = l.inteiro("ID_CTAPLA_ORIGEM");
        p.idVendedor = l.inteiro("ID_VENDEDOR");
        p.idTipoCliente = l.inteiro("ID_TIPO_CLIENTE");
        p.idVenda = l.inteiro("ID_VENDA");
        parcelas.push_back(std::move(p));
    }
}

// Appends to three lists of `v`, each in the order of its table's key. A sale without such rows
// leaves the lists as they were; calling it twice on the same value would repeat the entries.
void leTrocoCashbackECredito(Transaction &t, int id, TDadosVendaPdv &v)
{
    {
        Leitura l(
            t, id,
            QStringLiteral("select CPF, VALOR, TIPO_OPERACAO from TB_NFVENDA_TROCO_SIMPLES where ID_NFVENDA "
                           "= :ID order by ID_TROCO"));
        for (; !l.fim(); l.proxima())
            v.trocoCarteira.push_back({l.texto("CPF"), l.valor("VALOR"), l.texto("TIPO_OPERACAO")});
    }
    {
        Leitura l(
            t, id,
            QStringLiteral("select ID_CASHBACK, ID_CLIENTE, VLR_CRED_CASH, VLR_DEB_CASH from TB_CASHBACK_CLI "
                           "where ID_NFVENDA = :ID order by ID_CASHBACK_CLI"));
        for (; !l.fim(); l.proxima())
            v.cashback.push_back({l.inteiro("ID_CASHBACK"), l.inteiro("ID_CLIENTE"), l.valor("VLR_CRED_CASH"),
                                  l.valor("VLR_DEB_CASH")});
    }
    // The credit spent names the sale's receivable of its payment; the change kept as credit names the sale.
    Leitura l(t, id,
              QStringLiteral(
                  "select ID_CLIENTE, VLR_CREDITO, VLR_DEBITO, ID_NFVENDA_TROCO from TB_CRED_CLI where "
                  "ID_NFVENDA_TROCO = :ID or ID_CTAREC in (select R.ID_CTAREC from TB_NFV_CTAREC R where "
                  "R.ID_NFVENDA = :ID) order by ID_CRED_CLI"));
    // The last value tells the two kinds of row apart. For sale 50, a row whose ID_NFVENDA_TROCO
    // is 50 gives true; one found through the receivable with that column null is read as 0 and
    // gives false. A row that meets both conditions is still returned once.
    for (; !l.fim(); l.proxima())
        v.creditos.push_back({l.inteiro("ID_CLIENTE"), l.valor("VLR_CREDITO"), l.valor("VLR_DEBITO"),
                              l.inteiro("ID_NFVENDA_TROCO") == id});
}

} // namespace

// Assembles the whole sale inside the caller's transaction, which it neither commits nor rolls
// back. Only a missing header gives no value; other parts without rows are simply left at their
// defaults.
std::optional<TDadosVendaPdv> LeVenda(Transaction &transacao, int idNFVenda)
{
    TDadosVendaPdv v;
    // Comes first because the customer, the seller and the intermediary are looked up by keys that
    // the header supplies.
    if (!leCabecalho(transacao, idNFVenda, v))
        return std::nullopt;
    leDocumento(transacao, idNFVenda, v.documento);
    leConsumidor(transacao, idNFVenda, v.consumidor);
    leCliente(transacao, v.cabecalho.idCliente, v);
    leVendedor(transacao, v.cabecalho.idVendedor, v.vendedor);
    // Must precede the three item readers below, which only complete items already in the list and
    // skip rows of unknown items. After this call nothing may add, remove or reorder items until
    // they have finished.
    leItens(transacao, idNFVenda, v.itens);
    leLotesESeriais(transacao, idNFVenda, v.itens);
    leItensFiscais(transacao, idNFVenda, v.itens);
    leComplementosItens(transacao, idNFVenda, v.itens);
    lePagamentos(transacao, idNFVenda, v.pagamentos);
    leParcelas(transacao, idNFVenda, v.parcelas);
    leTrocoCashbackECredito(transacao, idNFVenda, v);
    // Placed after the header read, on which it depends for the intermediary's key and whose total
    // it leaves in place.
    leTotaisEIntermediador(transacao, idNFVenda, v);
    return v;
}

// Reads through the same leCabecalho as the full sale, so the columns are mapped in one place. The
// two values it stores outside the header are discarded with `v`.
std::optional<TCabecalhoVendaPdv> LeCabecalhoVenda(Transaction &transacao, int idNFVenda)
{
    TDadosVendaPdv v;
    if (!leCabecalho(transacao, idNFVenda, v))
        return std::nullopt;
    return v.cabecalho;
}

std::optional<TCabecalhoVendaPdv> LeCabecalhoVenda(Connection &conexao, int idNFVenda)
{
    // For callers without a transaction of their own: a read-only one is opened for this single
    // read.
    Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    std::optional<TCabecalhoVendaPdv> cabecalho = LeCabecalhoVenda(t, idNFVenda);
    // The queries are local to the functions called above, so they are already destroyed when the
    // transaction is committed, and the result no longer depends on it. A sale that is not found
    // also passes through this commit.
    t.commit();
    return cabecalho;
}

std::optional<TDadosVendaPdv> LeVenda(Connection &conexao, int idNFVenda)
{
    // One transaction covers all the statements of the read, from the header to the totals. A
    // caller that already has a transaction open uses the other overload, which also lets it read
    // its own uncommitted changes.
    Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    std::optional<TDadosVendaPdv> venda = LeVenda(t, idNFVenda);
    t.commit();
    return venda;
}

} // namespace tavil::pos

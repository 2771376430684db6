/*
 * Reads an invoice from the database into records keyed by column name, has them laid out as pages
 * and sends those pages raw to the station's printer. ImprimeNotaFiscal drives it: confirmation,
 * lookup of the sale row, refusals, reading through leVenda or leCompra, the test of STATUS,
 * layout, sending, and last the update of STATUS. The readers all go through registros, which
 * binds the parameters, runs the query and copies each row. leCompra starts from the result of
 * leVenda and replaces parts of it, so the sale row is needed for a purchase too. SaidaNotaFiscal
 * picks the port or the queue from the station's ini file.
 */
#include "backoffice/invoice_layout/nota_formulario.h"

#include <QVariant>

#include "platform/core/message_hook.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ini/ini_file.h"
#include "platform/print/printer_destination.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/business/stock_checks.h"
#include "shared/routines/finance/receivable_codes.h"
#include "shared/routines/messages/messages.h"

// The reading of a sale (or the store's own purchase) for its pre-printed form, the checks before it and the
// pages sent to the station's printer.
namespace tavil::backoffice {

using platform::MessageKind;
using platform::db::Connection;
using platform::db::Query;

namespace {

using Parametros = QList<QPair<QString, QVariant>>;

// Binds by the type held in the QVariant: an int goes as an integer, whatever else as text. An id
// must therefore be put in the list as an int, as the callers do with toInt(), or it would be
// bound as a string.
void liga(Query &q, const Parametros &parametros)
{
    for (const auto &[nome, valor] : parametros) {
        if (valor.typeId() == QMetaType::Int)
            q.param(nome).setInteger(valor.toInt());
        else
            q.param(nome).setString(valor.toString());
    }
}

// Copies the current row, so the result no longer depends on the query. Keys are made upper-case
// because the lookups by name are exact; when two columns of a select share a name, the later one
// replaces the earlier.
TRegistroNota registro(const Query &q)
{
    TRegistroNota r;
    for (int i = 0; i < q.fieldCount(); ++i) {
        const platform::db::FieldInfo &info = q.fieldInfo(i);
        TCampoNota c;
        c.texto = q.field(i).asString();
        c.decimal = info.type == platform::db::ColumnType::Numeric;
        // The number is read for a NUMERIC column alone; in any other column it stays 0 and the
        // text is what counts.
        c.numero = c.decimal ? q.field(i).asDouble() : 0;
        // the declared size: characters of a text, decimals of a NUMERIC
        c.tamanho = c.decimal ? info.scale : info.size;
        r.insert(info.name.toUpper(), c);
    }
    return r;
}

// Opens the query, walks it to the end and keeps all rows in memory in the order they came. No
// rows gives an empty list, not an error.
QList<TRegistroNota> registros(Connection &conexao, const QString &sql, const Parametros &parametros)
{
    Query q(conexao, sql);
    liga(q, parametros);
    QList<TRegistroNota> r;
    for (q.open(); !q.eof(); q.next())
        r << registro(q);
    return r;
}

// The first row of the result, or an empty record when there is none; callers test isEmpty() to
// tell "not found". The whole result is read before the first row is taken, so the SQL should
// select few rows.
TRegistroNota primeiro(Connection &conexao, const QString &sql, const Parametros &parametros)
{
    const QList<TRegistroNota> r = registros(conexao, sql, parametros);
    return r.isEmpty() ? TRegistroNota() : r.first();
}

// The trimmed text of a column. A column that is not in the record gives an empty text, so a
// following toInt() gives 0 instead of failing.
QString texto(const TRegistroNota &r, const char *nome)
{
    return r.value(QLatin1String(nome)).texto.trimmed();
}

// Adds a computed text column, or replaces the one of that name. It is left as not decimal, so
// FormataCampoMascara writes it as trimmed text whatever the mask.
void defineTexto(TRegistroNota &r, const char *nome, const QString &valor)
{
    TCampoNota c;
    c.texto = valor;
    c.tamanho = int(valor.size());
    r.insert(QLatin1String(nome), c);
}

// The customer with its address as one text (type, street, ", " number, complement: the empty parts left out)
// and its commercial phone with the area code.
TRegistroNota cliente(Connection &conexao, int id)
{
    // With type "RUA", street "XV", number "120" and complement "SALA 2" the address becomes "RUA
    // XV, 120 SALA 2"; without a number it is "RUA XV SALA 2".
    TRegistroNota c = primeiro(conexao, QStringLiteral("select * from V_CLIENTES where ID_CLIENTE = :ID"),
                               {{QStringLiteral("ID"), id}});
    QString endereco = QStringList{texto(c, "END_TIPO"), texto(c, "END_LOGRAD")}.join(QLatin1Char(' ')).trimmed();
    if (!texto(c, "END_NUMERO").isEmpty())
        endereco += QStringLiteral(", ") + texto(c, "END_NUMERO");
    if (!texto(c, "END_COMPLE").isEmpty())
        endereco += QLatin1Char(' ') + texto(c, "END_COMPLE");
    // The joined address takes the place of the bare street under the same name, so this must come
    // after the street was read above. For a customer that was not found the column is created
    // with an empty text.
    defineTexto(c, "END_LOGRAD", endereco.trimmed());
    const QString ddd = texto(c, "DDD_COMER");
    // Area code "47" and phone "5550100" give "47 5550100"; without an area code the phone stands
    // alone, with no leading blank.
    defineTexto(c, "FONE_COMER_COMPLETO",
                ddd.isEmpty() ? texto(c, "FONE_COMER") : ddd + QLatin1Char(' ') + texto(c, "FONE_COMER"));
    return c;
}

// Gathers the parts of the page for one row of TB_NFVENDA, each with its own query. A part with no
// row stays an empty record or list; whether the invoice has items at all is checked by
// ImprimeNotaFiscal.
TDadosNotaFormulario leVenda(Connection &conexao, const TRegistroNota &nota)
{
    TDadosNotaFormulario d;
    const int id = texto(nota, "ID_NFVENDA").toInt();
    const Parametros venda{{QStringLiteral("ID"), id}};
    d.cliente = cliente(conexao, texto(nota, "ID_CLIENTE").toInt());
    d.emitente = primeiro(conexao, QStringLiteral("select * from V_EMITENTE"), {});
    // Each amount goes through coalesce because one null would make the whole sum null. Products
    // 100, freight 10, discount 5 and the rest null give a TOTAL of 105.
    d.cabecalho = primeiro(conexao,
                           QStringLiteral("select V.*, coalesce(V.TOT_SERVICO, 0) + coalesce(V.TOT_PRODUTO, 0) + "
                                          "coalesce(V.TOT_DESPESA, 0) + coalesce(V.TOT_IPI, 0) + coalesce(V.TOT_FRETE, "
                                          "0) + coalesce(V.TOT_ST, 0) + coalesce(V.TOT_SEGURO, 0) - "
                                          "coalesce(V.TOT_DESCONTO, 0) as TOTAL, N.ENT_SAI from V_NFV V join TB_NFVENDA N on "
                                          "N.ID_NFVENDA = V.ID_NFVENDA where V.ID_NFVENDA = :ID"),
                           venda);
    const QList<TRegistroNota> informacoes = registros(
        conexao, QStringLiteral("select INF_COMP_FIXA, INF_COMP_EDIT from TB_NFVENDA where ID_NFVENDA = :ID"), venda);
    // The column is the outer loop, so the fixed texts of all rows come before the first edited
    // one. The texts are joined untrimmed and with nothing between them.
    for (const char *coluna : {"INF_COMP_FIXA", "INF_COMP_EDIT"})
        for (const TRegistroNota &r : informacoes)
            d.textoInformacao += r.value(QLatin1String(coluna)).texto;
    d.informacao = informacoes.isEmpty() ? TRegistroNota() : informacoes.first();
    d.vendedor = primeiro(conexao, QStringLiteral("select * from V_FUNC_VENDEDOR where ID_FUNCIONARIO = :ID"),
                          {{QStringLiteral("ID"), texto(nota, "ID_VENDEDOR").toInt()}});
    d.transportador =
        primeiro(conexao, QStringLiteral("select * from V_TRANSPORTADOR_NFV where ID_NFVENDA = :ID"), venda);
    // services are the items of item type 9, products every other item
    d.servicos = registros(
        conexao,
        QStringLiteral("select * from V_NFV_ITEM where ID_NFVENDA = :ID and coalesce(ID_TIPOITEM, 0) = 9 order by "
                       "ID_NFVITEM"),
        venda);
    // The coalesce matters for an item with no type: null compared with 9 is neither true nor
    // false, and the item would be in neither list. As 0 it counts as a product.
    d.produtos = registros(
        conexao,
        QStringLiteral("select * from V_NFV_ITEM where ID_NFVENDA = :ID and coalesce(ID_TIPOITEM, 0) <> 9 order by "
                       "ID_NFVITEM"),
        venda);
    d.seriais = registros(conexao, QStringLiteral("select * from V_NFV_ITEM_SERIAL where ID_NFVENDA = :ID"), venda);
    // the instalments: by the invoice's reference, or the coupon's when the sale came from one
    QString referencia = shared::MontaDocumentoConta(texto(nota, "NF_NUMERO").toInt(), texto(nota, "NF_MODELO"),
                                                     texto(nota, "NF_SERIE"), QStringLiteral("NFVENDA"));
    const TRegistroNota cupom = primeiro(
        conexao,
        QStringLiteral("select C.ID_IFS, C.COO from TB_CUPOM_NFVENDA N join TB_CUPOM C on C.ID_CUPOM = N.ID_CUPOM "
                       "where N.ID_NFVENDA = :ID"),
        venda);
    // A sale that came from a coupon has its receivables under the coupon's reference. ID_IFS 3
    // and COO 1234 give "E" + "03" + "00" + "0001234", that is "E03000001234", which replaces the
    // invoice's own reference.
    if (!cupom.isEmpty())
        referencia = QStringLiteral("E") + QStringLiteral("%1").arg(texto(cupom, "ID_IFS").toInt(), 2, 10, QLatin1Char('0')) +
                     QStringLiteral("00") + QStringLiteral("%1").arg(texto(cupom, "COO").toInt(), 7, 10, QLatin1Char('0'));
    // The instalment number is added as two digits, so the first one of the example above is
    // looked up as "E0300000123401". Two digits also set the limit of 99.
    for (int parcela = 1; parcela <= 99; ++parcela) {
        const TRegistroNota r = primeiro(
            conexao, QStringLiteral("select * from TB_CONTA_RECEBER where INV_REFERENCIA = :REF"),
            {{QStringLiteral("REF"), referencia + QStringLiteral("%1").arg(parcela, 2, 10, QLatin1Char('0'))}});
        // The first number with no receivable ends the search: with 01, 02 and 04 stored, 04 is
        // not read. The instalments kept are thus always numbered from 1 without gaps.
        if (r.isEmpty())
            break;
        d.parcelas[parcela] = r;
    }
    return d;
}

// Copies the column under the new name and leaves the old one in place. A value already under the
// new name is replaced; when the old name is absent the record is unchanged.
void renomeia(TRegistroNota &r, const char *de, const char *para)
{
    if (r.contains(QLatin1String(de)))
        r.insert(QLatin1String(para), r.value(QLatin1String(de)));
}

// The store's own purchase invoice on the sale's form: the supplier, buyer and entry date and time of V_NFC
// read as customer, seller and exit date and time, ENT_SAI 0; its items, serials, carrier and payables (their
// VLR_CTAPAG read as VLR_CTAREC). The customer, seller and page counts stay the sale row's.
TDadosNotaFormulario leCompra(Connection &conexao, const TRegistroNota &nota, int idCompra)
{
    // Everything is first filled from the sale, then the parts below are replaced by the
    // purchase's. What is not assigned again, such as the issuer's record, stays as leVenda read
    // it.
    TDadosNotaFormulario d = leVenda(conexao, nota);
    const Parametros compra{{QStringLiteral("ID"), idCompra}};
    d.cabecalho = primeiro(conexao,
                           QStringLiteral("select V.*, N.ID_COMPRADOR, 0 as ENT_SAI, coalesce(V.TOT_PRODUTO, 0) + "
                                          "coalesce(V.TOT_DESPESA, 0) + coalesce(V.TOT_IPI, 0) + coalesce(V.TOT_FRETE, "
                                          "0) + coalesce(V.TOT_ST, 0) + coalesce(V.TOT_SEGURO, 0) - "
                                          "coalesce(V.TOT_DESCONTO, 0) as TOTAL from V_NFC V join TB_NFCOMPRA N on "
                                          "N.ID_NFCOMPRA = V.ID_NFCOMPRA where V.ID_NFCOMPRA = :ID"),
                           compra);
    // The layout looks the header up by the sale's column names, so the purchase's values are
    // copied under them; the date and time of entry, for example, are then found as DT_SAIDA and
    // HR_SAIDA.
    for (const auto &[de, para] : {std::pair{"FORNECEDOR", "CLIENTE"}, std::pair{"ID_FORNEC", "ID_CLIENTE"},
                                   std::pair{"ID_COMPRADOR", "ID_VENDEDOR"}, std::pair{"DT_ENTRADA", "DT_SAIDA"},
                                   std::pair{"HR_ENTRADA", "HR_SAIDA"}})
        renomeia(d.cabecalho, de, para);
    const QList<TRegistroNota> informacoes = registros(
        conexao, QStringLiteral("select INF_COMP_FIXA, INF_COMP_EDIT from TB_NFCOMPRA where ID_NFCOMPRA = :ID"), compra);
    // leVenda has already put the sale's text here and the loop below appends, so without the
    // clearing both texts would be printed.
    d.textoInformacao.clear();
    for (const char *coluna : {"INF_COMP_FIXA", "INF_COMP_EDIT"})
        for (const TRegistroNota &r : informacoes)
            d.textoInformacao += r.value(QLatin1String(coluna)).texto;
    d.informacao = informacoes.isEmpty() ? TRegistroNota() : informacoes.first();
    // Left joins keep the vehicle's plate and state when the carrier has no supplier or the
    // supplier no city; the missing columns then come as nulls.
    d.transportador = primeiro(
        conexao,
        QStringLiteral("select T.PLA_VEICULO, T.UF_VEICULO, F.NOME, F.CNPJ, F.INSC_ESTAD, F.END_LOGRAD, C.NOME as "
                       "CIDADE, C.SIGLA_UF as UF from TB_NFC_TRANSPORTADOR T left join TB_FORNECEDOR F on F.ID_FORNEC = "
                       "T.ID_FORNEC left join TB_CIDADE_SIS C on C.ID_CIDADE = F.ID_CIDADE where T.ID_NFCOMPRA = :ID"),
        compra);
    d.produtos = registros(conexao, QStringLiteral("select * from V_NFC_ITEM where ID_NFCOMPRA = :ID order by ID_NFCITEM"),
                           compra);
    // Purchase items are not split by type: all of them went into the products, so the services
    // read from the sale have to go.
    d.servicos.clear();
    d.seriais = registros(conexao, QStringLiteral("select * from V_NFC_ITEM_SERIAL where ID_NFCOMPRA = :ID"), compra);
    // Cleared because the loop below overwrites by number alone. With three instalments on the
    // sale and two on the purchase, the sale's third would remain.
    d.parcelas.clear();
    for (int parcela = 1; parcela <= 99; ++parcela) {
        // A payable is tied to the purchase through TB_NFC_CTAPAG and its number is taken from the
        // end of DOCUMENTO: instalment 2 is searched with the pattern "%-02". As with the sale,
        // the first number not found ends the loop.
        TRegistroNota r = primeiro(
            conexao,
            QStringLiteral("select P.* from TB_CONTA_PAGAR P where P.ID_CTAPAG in (select L.ID_CTAPAG from TB_NFC_CTAPAG "
                           "L where L.ID_NFCOMPRA = :ID) and P.DOCUMENTO like :DOC"),
            {{QStringLiteral("ID"), idCompra},
             {QStringLiteral("DOC"), QStringLiteral("%-") + QStringLiteral("%1").arg(parcela, 2, 10, QLatin1Char('0'))}});
        if (r.isEmpty())
            break;
        renomeia(r, "VLR_CTAPAG", "VLR_CTAREC");
        d.parcelas[parcela] = r;
    }
    return d;
}

// Shows the warning and gives back false, so a check can refuse and leave in one statement.
bool recusa(const QString &mensagem)
{
    shared::MostraMensagem(mensagem, MessageKind::Warning);
    return false;
}

} // namespace

std::optional<TSaidaNota> SaidaNotaFiscal(const QString &arquivoIniLocal, int idSermod)
{
    platform::IniFile ini(arquivoIniLocal);
    int impressora = 0;
    bool achou = false;
    // The slots are tried in order and the first whose Numero is the layout id wins; a second slot
    // with the same id is not looked at.
    for (const char *slot : {"Nota Fiscal 1", "Nota Fiscal 2"}) {
        if (!achou && ini.ReadInteger(QLatin1String(slot), QStringLiteral("Numero"), 0) == idSermod) {
            impressora = ini.ReadInteger(QLatin1String(slot), QStringLiteral("Impressora"), 0);
            achou = true;
        }
    }
    // The printer number is written with two digits: Impressora=3 in the slot leads to the section
    // "Impressora 03".
    const QString secao = QStringLiteral("Impressora %1").arg(impressora, 2, 10, QLatin1Char('0'));
    const QString tipo = achou ? ini.ReadString(secao, QStringLiteral("Tipo"), QStringLiteral("0")).trimmed()
                               : QStringLiteral("0");
    // The type is compared without regard to case. A layout with no slot and a printer with no
    // Tipo both have the type "0" here and so give no output.
    if (tipo.toUpper() != QLatin1String("MATRICIAL"))
        return std::nullopt;
    TSaidaNota s;
    const QString porta = ini.ReadString(secao, QStringLiteral("Porta"), QStringLiteral("LPT1")).trimmed();
    // An LPT name or a path starting with "/" is written to directly; anything else is taken as a
    // sign that the printer is reached by the queue in Nome.
    if (porta.toUpper().startsWith(QLatin1String("LPT")) || porta.startsWith(QLatin1Char('/')))
        s.porta = porta;
    else
        s.nome = ini.ReadString(secao, QStringLiteral("Nome")).trimmed();
    // A port with a colon overrides that queue: "COM1" leaves the name in use, while "COM1:" fills
    // porta, which ImprimeNotaFiscal looks at first.
    if (s.porta.isEmpty() && porta.contains(QLatin1Char(':')))
        s.porta = porta;
    return s;
}

// The result tells whether the request was dealt with, not whether paper came out: a cancelled
// invoice, a declined reprint and a status other than "E" or "I" all give true with nothing sent.
bool ImprimeNotaFiscal(Connection &conexao, int numero, const QString &serie, const QString &modelo, bool confirmar,
                       bool compra, const QString &arquivoIniLocal)
{
    // Asked before the database is touched, so answering no leaves everything as it was. Invoice
    // 123 is shown as "000000123".
    if (confirmar &&
        shared::CaixaMensagem(QStringLiteral("Dados gravados com sucesso.\r\rVerifique se a impressora está ligada e "
                                             "com o formulário posicionado.\r\rIniciar a impressão da nota fiscal ") +
                                  QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0')) + QLatin1Char('?'),
                              QStringLiteral("Confirmação"), platform::MbYesNo | platform::MbIconQuestion) !=
            platform::AnswerYes)
        return false;
    const Parametros chave{{QStringLiteral("NUM"), numero},
                           {QStringLiteral("SERIE"), serie},
                           {QStringLiteral("MODELO"), modelo}};
    // The sale row is looked up for a purchase as well: leCompra builds on it, and its STATUS is
    // the one tested and updated below.
    const TRegistroNota nota = primeiro(
        conexao,
        QStringLiteral("select * from TB_NFVENDA where NF_NUMERO = :NUM and NF_SERIE = :SERIE and NF_MODELO = :MODELO"),
        chave);
    if (nota.isEmpty())
        return recusa(QStringLiteral("Nota fiscal de venda não encontrada para impressão."));
    if (modelo == QLatin1String("65"))
        return recusa(QStringLiteral("Não é permitido imprimir nota fiscal de consumidor - NFC-e.\rUtilize o módulo de NFC-e."));
    if (modelo == QLatin1String("59"))
        return recusa(QStringLiteral("Não é permitido imprimir cupom fiscal eletrônico - SAT.\rUtilize o módulo SAT."));
    int idCompra = 0;
    if (compra) {
        const TRegistroNota c = primeiro(
            conexao,
            QStringLiteral("select ID_NFCOMPRA from TB_NFCOMPRA where NF_NUMERO = :NUM and NF_SERIE = :SERIE and "
                           "NF_MODELO = :MODELO"),
            chave);
        if (c.isEmpty())
            return recusa(QStringLiteral("Nota fiscal de compra não encontrada para impressão."));
        idCompra = texto(c, "ID_NFCOMPRA").toInt();
    }
    const TRegistroNota emitente = primeiro(conexao, QStringLiteral("select UF from V_EMITENTE"), {});
    if (texto(emitente, "UF").toUpper() == QLatin1String("SC"))
        return recusa(QStringLiteral("Permitido somente NF´s eletrônicas para a UF do emitente."));
    // These two refusals apply where the state does not allow the printed form beside electronic
    // or ECF documents; where it does, neither is looked up.
    if (!shared::UFPermiteNotaFormulario()) {
        if (shared::ExisteImpressoraFiscalAtiva())
            return recusa(QStringLiteral("Não permitido NFs em Formulário (impressora matricial) para uso em conjunto com ECF."));
        if (shared::ExisteSerieNFeAtiva(QString(), QStringLiteral("55")))
            return recusa(QStringLiteral("Não permitido uso de impressora matricial para uso em conjunto com NF-e."));
    }
    const TRegistroNota serieModelo = primeiro(
        conexao, QStringLiteral("select ID_SERMOD from TB_NFVENDA_GEN_ID where NF_SERIE = :SERIE and NF_MODELO = :MODELO"),
        {{QStringLiteral("SERIE"), serie}, {QStringLiteral("MODELO"), modelo}});
    const int idSermod = texto(serieModelo, "ID_SERMOD").toInt();
    // All data is read before STATUS is tested, so an invoice without items is refused even when
    // it is cancelled.
    const TDadosNotaFormulario dados = compra ? leCompra(conexao, nota, idCompra) : leVenda(conexao, nota);
    if (dados.produtos.isEmpty() && dados.servicos.isEmpty())
        return recusa(QStringLiteral("Não foi possível abrir os itens da nota para impressão."));

    // "C" informs and stops, "I" goes on after a yes, "E" goes on without asking, and any other
    // value stops silently.
    const QString status = texto(nota, "STATUS").toUpper();
    if (status == QLatin1String("C")) {
        shared::MostraMensagem(QStringLiteral("Esta nota fiscal foi cancelada."), MessageKind::Information);
        return true;
    }
    if (status == QLatin1String("I")) {
        if (shared::CaixaMensagem(QStringLiteral("Esta nota fiscal já foi impressa.\rImprimir novamente?"),
                                  QStringLiteral("Confirmação"), platform::MbYesNo | platform::MbIconQuestion) !=
            platform::AnswerYes)
            return true;
    } else if (status != QLatin1String("E")) {
        return true;
    }

    const TPaginasNota paginas = MontaPaginasNota(CarregaLayout(conexao, idSermod), dados);
    // A layout row naming a column the records do not have is reported by name and does not stop
    // the printing.
    for (const QString &c : paginas.camposInexistentes)
        shared::MostraMensagem(QStringLiteral("Campo inexistente: ") + c, MessageKind::Information);
    const std::optional<TSaidaNota> saida = SaidaNotaFiscal(arquivoIniLocal, idSermod);
    if (saida) {
        // porta has precedence; the queue name is used when porta is empty. The destination may
        // come back empty, which the loop below treats like a page not taken.
        const std::optional<platform::print::TDestinoImpressao> destino =
            saida->porta.isEmpty() ? platform::print::DestinoImpressoraLocal(saida->nome, QString())
                                   : platform::print::DestinoPorta(saida->porta);
        // each page is one job; a page the printer did not take is reported and the next one goes on
        for (const QStringList &pagina : paginas.paginas)
            if (!destino || !platform::print::EnviaDocumentoBruto(*destino, BytesPaginaNota(pagina),
                                                                  QStringLiteral("Nota Fiscal")))
                shared::MostraMensagem(QStringLiteral("Verifique a impressora."), MessageKind::Warning);
    }
    // The update names the sale's own id, for a purchase too. Once it is committed, the next call
    // finds "I" and asks before printing again.
    platform::db::Transaction t(conexao);
    Query marca(conexao, QStringLiteral("update TB_NFVENDA set STATUS = 'I' where ID_NFVENDA = :ID"), &t);
    marca.param(QStringLiteral("ID")).setInteger(texto(nota, "ID_NFVENDA").toInt());
    marca.execute();
    t.commit();
    return true;
}

} // namespace tavil::backoffice

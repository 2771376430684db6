/*
 * Builds two kinds of customer letter as report definitions, one listing overdue instalments and
 * one carrying a free text, and keeps their texts and named models in TB_MALA_DIRETA. For the
 * overdue letter, CorteAtraso gives the cutoff that ParcelasAtraso queries with, and its rows go
 * to MontaCartaAtraso; for the free letter, ClientesMala feeds MontaCartaModelo. Both builders
 * share the page, the address block and the customer columns, and link bands, data sets, variables
 * and aggregates by name strings that must match exactly. The query functions hold no state
 * between calls, and the two writers and the delete each commit their own transaction.
 */
#include "backoffice/finance/receivables/mala_direta.h"

#include <algorithm>

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::backoffice::mala {

using platform::db::Query;
namespace rep = platform::report;

// The closing colon leads into the table of instalments, which MontaCartaAtraso prints directly
// below this text.
QString TextoCabecalhoAtrasoPadrao()
{
    return QStringLiteral(
        "Através desta comunicamos que foram encontradas algumas pendências em seu nome no nosso "
        "sistema. Aguardamos contato para que a situação seja regularizada com a maior brevidade "
        "possível.\n\nAbaixo segue relação de parcelas em atraso com seus respectivos valores:");
}

QString TextoRodapeAtrasoPadrao(const QString &ddd, const QString &fone, const QString &nomeEmitente)
{
    return QStringLiteral(
               "OBS: As parcelas acima relacionadas não estão com seus valores corrigidos. Entre em "
               "contato pelo telefone (") +
           ddd + QStringLiteral(") ") + fone +
           QStringLiteral(" e solicite os valores atualizados.\n\nAtenciosamente,\n\n") + nomeEmitente;
}

// A missing row and a null CONTEUDO both give nullopt, while a stored empty text comes back as an
// empty string, so a caller can tell "nothing saved" from "saved as blank".
std::optional<QString> LeTextoMala(platform::db::Connection &conexao, int idMala, int tipo)
{
    Query q(conexao,
            QStringLiteral("select CONTEUDO from TB_MALA_DIRETA where ID_MALA = :ID and TIPO = :TIPO"));
    q.param(QStringLiteral("ID")).setInteger(idMala);
    q.param(QStringLiteral("TIPO")).setInteger(tipo);
    q.open();
    if (q.eof() || q.field(0).isNull())
        return std::nullopt;
    return q.field(0).asString();
}

// One row per pair of ID_MALA and TIPO: the matching clause overwrites CONTEUDO when the pair
// exists and inserts it otherwise. DESCRICAO is not in the column list, so saving the text of a
// model created by NovoModelo keeps its name.
void GravaTextoMala(platform::db::Connection &conexao, int idMala, int tipo, const QString &texto)
{
    platform::db::Transaction t(conexao);
    Query q(conexao,
            QStringLiteral("update or insert into TB_MALA_DIRETA (ID_MALA, TIPO, CONTEUDO) values (:ID, "
                           ":TIPO, :CONTEUDO) matching (ID_MALA, TIPO)"),
            &t);
    q.param(QStringLiteral("ID")).setInteger(idMala);
    q.param(QStringLiteral("TIPO")).setInteger(tipo);
    q.param(QStringLiteral("CONTEUDO")).setString(texto);
    q.execute();
    t.commit();
}

// ParcelasAtraso compares with a strict "<", so the cutoff day itself is still within the grace
// period. On the 10th with 5 days of grace the cutoff is the 5th: an instalment due on the 4th is
// listed, one due on the 5th is not. With 0 days, what fell due yesterday is listed and what falls
// due today is not.
QDate CorteAtraso(const QDate &dataServidor, int diasCarencia)
{
    return dataServidor.addDays(-diasCarencia);
}

// For example "Rua Central, 120 - Sala 2". The separators are fixed, so they are printed even when
// a part is empty.
QString LinhaEndereco(const TClienteMala &c)
{
    return c.endTipo + QLatin1Char(' ') + c.endLogradouro + QStringLiteral(", ") + c.endNumero +
           QStringLiteral(" - ") + c.endComplemento;
}

// The postal code, two spaces, then city and state joined by a hyphen, as in "Campinas-SP".
QString LinhaCidade(const TClienteMala &c)
{
    return c.cep + QStringLiteral("  ") + c.cidade + QLatin1Char('-') + c.uf;
}

QString LinhaContato(const TClienteMala &c)
{
    return QStringLiteral("Sr(a). ") + c.contato + QLatin1Char(',');
}

namespace {

// The columns carry the alias V, so a query that uses this list must name V_CLIENTES as V.
// clienteDaLinha reads these same names: a column removed here has to be removed there too.
const QString CamposCliente = QStringLiteral("V.ID_CLIENTE, V.NOME, V.END_TIPO, V.END_LOGRAD, V.END_NUMERO, "
                                             "V.END_COMPLE, V.END_BAIRRO, V.END_CEP, V.CIDADE, "
                                             "V.UF, V.CONTATO");

// Reads the current row by column name, not by position, because the customer columns start at
// index 4 in ParcelasAtraso and at index 0 in ClientesMala. The texts are trimmed so that padding
// does not open gaps in the composed address lines.
TClienteMala clienteDaLinha(const Query &q)
{
    TClienteMala c;
    c.idCliente = q.field(QStringLiteral("ID_CLIENTE")).asInteger();
    auto t = [&q](const char *n) { return q.field(QString::fromLatin1(n)).asString().trimmed(); };
    c.nome = t("NOME");
    c.endTipo = t("END_TIPO");
    c.endLogradouro = t("END_LOGRAD");
    c.endNumero = t("END_NUMERO");
    c.endComplemento = t("END_COMPLE");
    c.bairro = t("END_BAIRRO");
    c.cep = t("END_CEP");
    c.cidade = t("CIDADE");
    c.uf = t("UF");
    c.contato = t("CONTATO");
    return c;
}

} // namespace

// The rows come out grouped by customer, in ascending id, and by due date within each one.
// MontaCartaAtraso depends on this, since its group breaks whenever ID_CLIENTE changes: a customer
// whose rows were scattered would get several letters with partial totals.
QList<TParcelaAtraso> ParcelasAtraso(platform::db::Connection &conexao, QList<int> clientes,
                                     const QDate &corte)
{
    // The list is taken by value so it can be sorted here without touching the caller's. unique
    // only drops neighbouring repeats, so the sort must come first: {7, 3, 7} becomes {3, 7}, and
    // customer 7 is not charged twice in the letter.
    std::sort(clientes.begin(), clientes.end());
    clientes.erase(std::unique(clientes.begin(), clientes.end()), clientes.end());
    // The coalesce keeps receivables with a null TIP_CTAREC, which a plain "<> 'E'" would drop
    // because a comparison with null is not true. One TB_CTAREC_BAIXA row with a non-null
    // VLR_RECEB is enough to leave a receivable out, whatever the amount. The four R columns must
    // stay first, as the loop reads them by index 0 to 3.
    Query q(conexao,
            QStringLiteral("select R.ID_CTAREC, R.DOCUMENTO, R.DT_VENCTO, R.VLR_CTAREC, ") + CamposCliente +
                QStringLiteral(" from TB_CONTA_RECEBER R join V_CLIENTES V on V.ID_CLIENTE = R.ID_CLIENTE "
                               "where R.ID_CLIENTE = :CLIENTE and coalesce(R.TIP_CTAREC, '') <> 'E' and "
                               "R.DT_VENCTO < :CORTE and not exists (select 1 from TB_CTAREC_BAIXA B "
                               "where B.ID_CTAREC = R.ID_CTAREC and B.VLR_RECEB is not null) order by "
                               "R.DT_VENCTO, R.ID_CTAREC"));
    QList<TParcelaAtraso> parcelas;
    // The same query object is run once per customer, with both parameters set before each open
    // and the cursor closed before the next round.
    for (int cliente : clientes) {
        q.param(QStringLiteral("CLIENTE")).setInteger(cliente);
        q.param(QStringLiteral("CORTE")).setDate(corte);
        for (q.open(); !q.eof(); q.next()) {
            TParcelaAtraso p;
            p.cliente = clienteDaLinha(q);
            p.idCtarec = q.field(0).asInteger();
            p.documento = q.field(1).asString();
            p.vencimento = q.field(2).asDate();
            p.valor = q.field(3).asCurrency();
            parcelas.append(p);
        }
        q.close();
    }
    return parcelas;
}

// Keeps the caller's order and repeats, unlike ParcelasAtraso: an id given twice yields two
// entries, hence two letters. An id not found in V_CLIENTES is skipped, so the result can be
// shorter than the input.
QList<TClienteMala> ClientesMala(platform::db::Connection &conexao, const QList<int> &clientes)
{
    Query q(conexao, QStringLiteral("select ") + CamposCliente +
                         QStringLiteral(" from V_CLIENTES V where V.ID_CLIENTE = :CLIENTE"));
    QList<TClienteMala> r;
    for (int cliente : clientes) {
        q.param(QStringLiteral("CLIENTE")).setInteger(cliente);
        q.open();
        if (!q.eof())
            r.append(clienteDaLinha(q));
        q.close();
    }
    return r;
}

// Only rows with ID_MALA above 1 count as models. NovoModelo and ExcluiModelo use the same bound,
// and the three must change together.
QList<TModeloMala> CarregaModelos(platform::db::Connection &conexao)
{
    Query q(conexao,
            QStringLiteral("select ID_MALA, DESCRICAO, CONTEUDO from TB_MALA_DIRETA where ID_MALA > 1 "
                           "order by DESCRICAO"));
    QList<TModeloMala> r;
    for (q.open(); !q.eof(); q.next())
        r.append({q.field(0).asInteger(), q.field(1).asString(), q.field(2).asString()});
    return r;
}

// Returns an empty string on success, otherwise the message to show. The new model starts with
// TIPO 1 and an empty text, so its content is saved later through GravaTextoMala with the returned
// id and TIPO 1. `id` may be null, and it is left unchanged when the name is refused.
QString NovoModelo(platform::db::Connection &conexao, const QString &nome, int *id)
{
    // The cut comes before the duplicate check so that the check sees exactly what would be
    // stored: two longer names that share their first 30 characters count as the same one.
    const QString descricao = nome.left(30);
    platform::db::Transaction t(conexao);
    Query existe(conexao,
                 QStringLiteral("select count(*) from TB_MALA_DIRETA where ID_MALA > 1 and "
                                "upper(DESCRICAO) = upper(:NOME)"),
                 &t);
    existe.param(QStringLiteral("NOME")).setString(descricao);
    existe.open();
    // Both sides are compared in upper case, so "Natal" is refused when "NATAL" exists. This
    // return happens before anything is written.
    if (existe.field(0).asInteger() > 0)
        return QStringLiteral("Já existe um modelo com esse nome.");
    existe.close();
    Query q(conexao,
            QStringLiteral("insert into TB_MALA_DIRETA (ID_MALA, TIPO, CONTEUDO, DESCRICAO) values (next "
                           "value for GEN_TB_MALA_DIRETA_ID, 1, '', :NOME) returning ID_MALA"),
            &t);
    q.param(QStringLiteral("NOME")).setString(descricao);
    q.execute();
    // The generated key comes from the "returning" clause and has to be read before the query is
    // closed.
    if (id)
        *id = q.field(0).asInteger();
    q.close();
    t.commit();
    return {};
}

// The extra condition in the SQL makes a call with an id of 1 or less delete nothing. For a model,
// all its rows go, whatever their TIPO.
void ExcluiModelo(platform::db::Connection &conexao, int id)
{
    platform::db::Transaction t(conexao);
    Query q(conexao, QStringLiteral("delete from TB_MALA_DIRETA where ID_MALA = :ID and ID_MALA > 1"), &t);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.execute();
    t.commit();
}

// Only the first row of V_EMITENTE is used. Without a row the default-constructed value is
// returned, and with a null LOGO the image stays as constructed while the other fields are still
// filled.
TEmitenteMala LeEmitenteMala(platform::db::Connection &conexao)
{
    Query q(conexao,
            QStringLiteral("select VEM.LOGO, VEM.NOME, VEM.DDD_COMER, VEM.FONE_COMER from V_EMITENTE VEM"));
    q.open();
    TEmitenteMala e;
    if (q.eof())
        return e;
    if (!q.field(0).isNull())
        e.logo.loadFromData(q.field(0).asBytes());
    e.nome = q.field(1).asString().trimmed();
    e.ddd = q.field(2).asString().trimmed();
    e.fone = q.field(3).asString().trimmed();
    return e;
}

namespace {

// 190 / 25.4 × 96 ≈ 718, so the band coordinates run at 96 to the inch.
constexpr double Largura = 718; // 190 mm of content

// Adds the page and the logo header common to both letters. The returned page belongs to `r`, and
// the callers clear the report's pages first, so it is the only one.
rep::ReportPage &paginaCarta(rep::Report &r, const QImage &logo, bool numeraPaginas)
{
    rep::ReportPage &p = r.addPage(QStringLiteral("Page1"));
    p.leftMargin = 10;
    p.rightMargin = 10;
    p.topMargin = 10;
    p.bottomMargin = 15;
    rep::Band &cabecalho = p.addBand(rep::BandKind::PageHeader, QStringLiteral("PHCarta"), 70);
    rep::PictureObject &figura = cabecalho.addPicture(QStringLiteral("PLogo"), 0, 0, 200, 66);
    figura.image = logo;
    if (numeraPaginas) {
        rep::TextObject &pagina = cabecalho.addText(QStringLiteral("MMPagina"), Largura - 160, 0, 160, 17,
                                                    QStringLiteral("Página [Page#]/[TotalPages#]"));
        pagina.hAlign = rep::HAlign::Right;
    }
    return p;
}

// "À", the name in bold and the address lines of the customer of the current row of `ds`.
void blocoEndereco(rep::Band &b, const QString &ds)
{
    // The two-argument arg fills both places at once: "Parcelas" and "NOME" give
    // "[Parcelas.NOME]". The field names used below must exist in NomesCliente. The block ends at
    // 117 (the contact line at 100 plus 17), which is why both letters put their text at 122.
    const QString campo = QStringLiteral("[%1.%2]");
    b.addText(QStringLiteral("MMA"), 0, 0, Largura, 17, QStringLiteral("À"));
    b.addText(QStringLiteral("MMNome"), 0, 18, Largura, 17, campo.arg(ds, QStringLiteral("NOME")))
        .style.bold = true;
    b.addText(QStringLiteral("MMEndereco"), 0, 36, Largura, 17, campo.arg(ds, QStringLiteral("ENDERECO")));
    b.addText(QStringLiteral("MMBairro"), 0, 54, Largura, 17, campo.arg(ds, QStringLiteral("END_BAIRRO")));
    b.addText(QStringLiteral("MMCidade"), 0, 72, Largura, 17, campo.arg(ds, QStringLiteral("CIDADE_UF")));
    b.addText(QStringLiteral("MMContato"), 0, 100, Largura, 17,
              campo.arg(ds, QStringLiteral("CONTATO_LINHA")));
}

// The values are positional: their order and number must match NomesCliente, or a column would
// show another one's content.
QVariantList camposCliente(const TClienteMala &c)
{
    return {c.idCliente, c.nome, LinhaEndereco(c), c.bairro, LinhaCidade(c), LinhaContato(c)};
}

const QStringList NomesCliente{QStringLiteral("ID_CLIENTE"), QStringLiteral("NOME"),
                               QStringLiteral("ENDERECO"),   QStringLiteral("END_BAIRRO"),
                               QStringLiteral("CIDADE_UF"),  QStringLiteral("CONTATO_LINHA")};

} // namespace

// `parcelas` must have each customer's rows together, as ParcelasAtraso returns them. The two
// flags only control whether the opening and closing texts are visible; the table and the total
// are printed either way.
void MontaCartaAtraso(rep::Report &r, const QList<TParcelaAtraso> &parcelas, const QString &textoCabecalho,
                      const QString &textoRodape, bool cabecalho, bool rodape, const QString &mascaraPreco,
                      const QImage &logo)
{
    // Clearing first lets the same report be built again; otherwise a second call would add
    // another page and another TotalCliente.
    r.pages.clear();
    r.aggregates.clear();
    rep::ReportPage &p = paginaCarta(r, logo, true);
    // The three instalment columns are appended after the customer ones, and each row below
    // follows the same order.
    QStringList nomes = NomesCliente;
    nomes << QStringLiteral("DOCUMENTO") << QStringLiteral("DT_VENCTO") << QStringLiteral("VLR_CTAREC");
    auto dados = std::make_shared<rep::TableReportData>(nomes);
    for (const TParcelaAtraso &pa : parcelas) {
        QVariantList linha = camposCliente(pa.cliente);
        // The due date goes in as finished text, but the value stays a number because TotalCliente
        // sums it and MascaraPreco formats it at print time.
        linha << pa.documento << pa.vencimento.toString(QStringLiteral("dd/MM/yyyy")) << pa.valor.toDouble();
        dados->addRow(linha);
    }
    r.setDataSet(QStringLiteral("Parcelas"), dados);
    r.setVariable(QStringLiteral("sTextoCabecalho"), textoCabecalho);
    r.setVariable(QStringLiteral("sTextoRodape"), textoRodape);
    r.setVariable(QStringLiteral("bCabecalho"), cabecalho);
    r.setVariable(QStringLiteral("bRodape"), rodape);
    r.setVariable(QStringLiteral("MascaraPreco"), mascaraPreco);

    // One group per customer, each starting on a new page, so every customer gets a separate
    // letter. The data and footer bands are referred to by name before they are added further
    // down; renaming one means changing it here as well.
    rep::Band &grupo = p.addBand(rep::BandKind::GroupHeader, QStringLiteral("GHCliente"), 150);
    grupo.condition = QStringLiteral("[Parcelas.ID_CLIENTE]");
    grupo.dataBand = QStringLiteral("MDParcelas");
    grupo.footer = QStringLiteral("GFCliente");
    grupo.startNewPage = true;
    grupo.stretch = true;
    blocoEndereco(grupo, QStringLiteral("Parcelas"));
    // The text grows with its content, which works only because the group band stretches too.
    rep::TextObject &abertura = grupo.addText(QStringLiteral("MMCabecalho"), 0, 122, Largura, 17,
                                              QStringLiteral("[sTextoCabecalho]"));
    abertura.style.italic = true;
    abertura.stretch = true;
    abertura.hAlign = rep::HAlign::Justify;
    abertura.visibleWhen = QStringLiteral("bCabecalho");
    // The column titles sit in a child band rather than in the group header itself, so they follow
    // below the opening text however many lines it takes.
    rep::Band &titulos = p.addBand(rep::BandKind::Child, QStringLiteral("CHTitulos"), 22);
    grupo.child = QStringLiteral("CHTitulos");
    titulos.addText(QStringLiteral("MMTitDocumento"), 0, 3, 240, 17, QStringLiteral("Documento")).style.bold =
        true;
    titulos.addText(QStringLiteral("MMTitVencimento"), 250, 3, 150, 17, QStringLiteral("Vencimento"))
        .style.bold = true;
    rep::TextObject &tv =
        titulos.addText(QStringLiteral("MMTitValor"), 410, 3, 150, 17, QStringLiteral("Valor"));
    tv.style.bold = true;
    tv.hAlign = rep::HAlign::Right;
    rep::Band &linhas = p.addBand(rep::BandKind::MasterData, QStringLiteral("MDParcelas"), 18);
    linhas.dataSet = QStringLiteral("Parcelas");
    linhas.addText(QStringLiteral("MMDocumento"), 0, 0, 240, 17, QStringLiteral("[Parcelas.DOCUMENTO]"));
    linhas.addText(QStringLiteral("MMVencimento"), 250, 0, 150, 17, QStringLiteral("[Parcelas.DT_VENCTO]"));
    rep::TextObject &valor = linhas.addText(QStringLiteral("MMValor"), 410, 0, 150, 17,
                                            QStringLiteral("[Parcelas.VLR_CTAREC #MascaraPreco]"));
    valor.hAlign = rep::HAlign::Right;
    // The sum restarts with each group. Rows of 100,00 and 50,00 for customer 3 followed by 30,00
    // for customer 7 print totals of 150,00 and 30,00. The footer's expression refers to the
    // aggregate by this name.
    r.addAggregate(QStringLiteral("TotalCliente"), rep::AggregateFunction::Sum,
                   QStringLiteral("Parcelas.VLR_CTAREC"), QStringLiteral("MDParcelas"),
                   rep::AggregateReset::Group, QStringLiteral("GHCliente"));
    // The closing text lies below the total at 30 and may run to several lines, hence the stretch
    // on the band as well as on the text.
    rep::Band &rodapeBanda = p.addBand(rep::BandKind::GroupFooter, QStringLiteral("GFCliente"), 60);
    rodapeBanda.dataBand = QStringLiteral("MDParcelas");
    rodapeBanda.stretch = true;
    rodapeBanda.addText(QStringLiteral("MMTitTotal"), 250, 2, 150, 17, QStringLiteral("Total R$"))
        .style.bold = true;
    rep::TextObject &total = rodapeBanda.addText(QStringLiteral("MMTotal"), 410, 2, 150, 17,
                                                 QStringLiteral("[TotalCliente #MascaraPreco]"));
    total.hAlign = rep::HAlign::Right;
    total.style.bold = true;
    rep::TextObject &fecho =
        rodapeBanda.addText(QStringLiteral("MMRodape"), 0, 30, Largura, 17, QStringLiteral("[sTextoRodape]"));
    fecho.stretch = true;
    fecho.hAlign = rep::HAlign::Justify;
    fecho.visibleWhen = QStringLiteral("bRodape");
}

// There is no grouping here: one data row per customer, with the same `texto` in each letter, and
// no page numbers.
void MontaCartaModelo(rep::Report &r, const QList<TClienteMala> &clientes, const QString &texto,
                      const QImage &logo)
{
    r.pages.clear();
    // Needed when `r` last held the overdue letter: its TotalCliente refers to bands that this
    // layout does not have.
    r.aggregates.clear();
    rep::ReportPage &p = paginaCarta(r, logo, false);
    auto dados = std::make_shared<rep::TableReportData>(NomesCliente);
    for (const TClienteMala &c : clientes)
        dados->addRow(camposCliente(c));
    r.setDataSet(QStringLiteral("Clientes"), dados);
    r.setVariable(QStringLiteral("sTexto"), texto);
    // The data band itself is the letter, so starting a new page on it separates the customers,
    // and its stretch makes room for a text of any length.
    rep::Band &carta = p.addBand(rep::BandKind::MasterData, QStringLiteral("MDClientes"), 150);
    carta.dataSet = QStringLiteral("Clientes");
    carta.startNewPage = true;
    carta.stretch = true;
    blocoEndereco(carta, QStringLiteral("Clientes"));
    rep::TextObject &t =
        carta.addText(QStringLiteral("MMTexto"), 0, 122, Largura, 17, QStringLiteral("[sTexto]"));
    t.stretch = true;
    t.hAlign = rep::HAlign::Justify;
}

} // namespace tavil::backoffice::mala

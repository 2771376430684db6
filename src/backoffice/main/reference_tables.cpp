/*
 * Fills the system reference tables (cities, banks, referential chart of accounts, CEST codes,
 * services) from CSV files in one folder. Each loader reads its file through linhasArquivo, splits
 * the rows with CamposCSV, checks them and writes them with a reused parameterised statement. A
 * missing file is skipped, while an unexpected header or a malformed row raises. All loaders share
 * the transaction opened by CarregaTabelasReferencia and add to the same TCargaReferencia, so its
 * counters describe a finished load only once the commit has succeeded.
 */
#include "backoffice/main/reference_tables.h"

#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::backoffice {

// Splits one CSV line in a single pass, with `aspas` telling whether the position is inside
// quotes, where commas are plain text. The line a,"b ""x"", c", gives three fields: a, then b "x",
// c and last an empty one. Fields are not trimmed; the callers do that where they need it.
QStringList CamposCSV(const QString &linha)
{
    QStringList campos;
    QString atual;
    bool aspas = false;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar c = linha.at(i);
        if (aspas) {
            if (c == QLatin1Char('"')) {
                // Two quotes in a row inside a quoted field stand for one; the extra step over the
                // second keeps it from closing the field.
                if (i + 1 < linha.size() && linha.at(i + 1) == QLatin1Char('"')) {
                    atual += c;
                    ++i;
                } else {
                    aspas = false;
                }
            } else {
                atual += c;
            }
        } else if (c == QLatin1Char('"')) {
            aspas = true;
        } else if (c == QLatin1Char(',')) {
            campos << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    // The last field has no comma after it, so it is added here. An empty line therefore gives one
    // empty field, not an empty list.
    campos << atual;
    return campos;
}

namespace {

// The lines of a reference file after its header, which must start with `cabecalho`; empty when the
// file is missing. `campos` gets the header's fields.
QStringList linhasArquivo(const QString &arquivo, const char *cabecalho, bool &existe,
                          QStringList *campos = nullptr)
{
    QFile entrada(arquivo);
    // The caller needs `existe` to tell a missing file, which is allowed, from one that holds only
    // its header; both give an empty list.
    existe = entrada.exists();
    if (!existe)
        return {};
    if (!entrada.open(QIODevice::ReadOnly))
        throw std::runtime_error(("Não foi possível ler " + arquivo).toStdString());
    // The text is cut at line feeds before any quotes are looked at, so a quoted field cannot span
    // lines. With CR LF files the CR stays at the end of each line until the callers trim it.
    QStringList linhas = QString::fromUtf8(entrada.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // An empty `cabecalho` matches any first line; linhasComColunas relies on this and checks the
    // columns itself.
    if (linhas.isEmpty() || !linhas.first().trimmed().startsWith(QLatin1String(cabecalho)))
        throw std::runtime_error(("Cabeçalho inesperado em " + arquivo).toStdString());
    if (campos)
        *campos = CamposCSV(linhas.first().trimmed());
    linhas.removeFirst();
    return linhas;
}

// The lines of a reference file whose header names the columns `nomes` in any order, their positions in
// `col`; a column missing from the header raises.
QStringList linhasComColunas(const QString &arquivo, std::initializer_list<const char *> nomes,
                             QList<qsizetype> &col, bool &existe)
{
    QStringList cabecalho;
    QStringList linhas = linhasArquivo(arquivo, "", existe, &cabecalho);
    for (const char *nome : nomes) {
        // Positions are added in the order of `nomes`, so col[0] belongs to the first name asked
        // for, wherever it stands in the file. For a missing file they are all -1, and the caller
        // must return before using them.
        col << cabecalho.indexOf(QString::fromLatin1(nome));
        if (existe && col.last() < 0)
            throw std::runtime_error(("Cabeçalho inesperado em " + arquivo).toStdString());
    }
    return linhas;
}

[[noreturn]] void linhaInvalida(qsizetype i, const QString &arquivo)
{
    throw std::runtime_error(QStringLiteral("Linha %1 inválida em %2").arg(i + 2).arg(arquivo).toStdString());
}

// Cities are written or refreshed by their code, so loading the same file again changes names but
// adds no duplicates.
void carregaCidades(platform::db::Connection &conexao, platform::db::Transaction &transacao,
                    const QString &pasta, TCargaReferencia &carga)
{
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("ibge_municipios.csv"));
    bool existe = false;
    const QStringList linhas = linhasArquivo(arquivo, "codigo,nome,uf", existe);
    if (!existe)
        return;
    platform::db::Query q(
        conexao,
        QStringLiteral("update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values "
                       "(:ID, :NOME, :UF) matching (ID_CIDADE)"),
        &transacao);
    // Shared by the file's rows and the fixed row for abroad, so both are counted.
    const auto grava = [&q, &carga](int id, const QString &nome, const QString &uf) {
        q.param(QStringLiteral("ID")).setInteger(id);
        q.param(QStringLiteral("NOME")).setString(nome);
        q.param(QStringLiteral("UF")).setString(uf);
        q.execute();
        ++carga.cidades;
    };
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QStringList campos = CamposCSV(linhas.at(i).trimmed());
        bool numero = false;
        // value() gives an empty string for a field that is not there, so a short row reaches the
        // check below instead of reading out of range.
        const int codigo = campos.value(0).toInt(&numero);
        const QString nome = campos.value(1).trimmed();
        const QString uf = campos.value(2).trimmed().toUpper();
        // Overlong names are refused here, not cut, and the state must have exactly two
        // characters.
        if (campos.size() < 3 || !numero || codigo <= 0 || nome.isEmpty() || nome.size() > 60 ||
            uf.size() != 2)
            linhaInvalida(i, arquivo);
        grava(codigo, nome, uf);
    }
    // The row for foreign addresses is not taken from the file. It is written last, so it wins
    // over a file row with the same code, and it makes the count one more than the file's rows.
    grava(kCidadeExterior, QStringLiteral("EXTERIOR"), QStringLiteral("EX"));
    carga.arquivos << arquivo;
}

// Banks by clearing code: a code already present keeps its ID_BANCO and name; a new one takes the next id.
void carregaBancos(platform::db::Connection &conexao, platform::db::Transaction &transacao,
                   const QString &pasta, TCargaReferencia &carga)
{
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("bancos.csv"));
    bool existe = false;
    QStringList cabecalho;
    // The clearing code must be the first column, as the rows read it from position 0; the name
    // may stand in any later column and is found through the header.
    const QStringList linhas = linhasArquivo(arquivo, "compe,", existe, &cabecalho);
    if (!existe)
        return;
    const qsizetype colNome = cabecalho.indexOf(QStringLiteral("nome"));
    if (colNome < 0)
        throw std::runtime_error(("Cabeçalho inesperado em " + arquivo).toStdString());
    // Runs in the load's own transaction, so it also sees banks inserted a moment ago: a code
    // listed twice in the file is inserted once, with the first name.
    platform::db::Query existente(
        conexao, QStringLiteral("select first 1 1 from TB_BANCO_SIS where COD_BANCO = :CODIGO"), &transacao);
    // The id comes from the table itself: a highest ID_BANCO of 7 gives 8. An aggregate without
    // grouping returns a row even for an empty table, where coalesce makes the first id 1.
    platform::db::Query insere(
        conexao,
        QStringLiteral(
            "insert into TB_BANCO_SIS (ID_BANCO, COD_BANCO, NOME) select coalesce(max(ID_BANCO), 0) "
            "+ 1, :CODIGO, :NOME from TB_BANCO_SIS"),
        &transacao);
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QStringList campos = CamposCSV(linhas.at(i).trimmed());
        const QString codigo = campos.value(0).trimmed();
        const QString nome = campos.value(colNome).trimmed();
        if (codigo.isEmpty() || codigo.size() > 3 || nome.isEmpty() || nome.size() > 150)
            linhaInvalida(i, arquivo);
        existente.param(QStringLiteral("CODIGO")).setString(codigo);
        existente.open();
        const bool ja = !existente.eof();
        // Closed before the next round opens the same query with another code.
        existente.close();
        if (ja)
            continue;
        insere.param(QStringLiteral("CODIGO")).setString(codigo);
        insere.param(QStringLiteral("NOME")).setString(nome);
        insere.execute();
        // Counts new banks only; a repeated load of an unchanged file adds 0.
        ++carga.bancos;
    }
    carga.arquivos << arquivo;
}

// The referential chart, each account written or refreshed by its code.
void carregaPlanoReferencial(platform::db::Connection &conexao, platform::db::Transaction &transacao,
                             const QString &pasta, TCargaReferencia &carga)
{
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("plano_referencial.csv"));
    QList<qsizetype> col;
    bool existe = false;
    const QStringList linhas =
        linhasComColunas(arquivo, {"codigo", "descricao", "tipo", "cod_sup", "nivel", "natureza"}, col, existe);
    if (!existe)
        return;
    platform::db::Query q(
        conexao,
        QStringLiteral("update or insert into TB_PLANO_CONTAS_SPED_SIS (COD_SPED, DESCRICAO, "
                       "TIPO, COD_SUP, NIVEL, NATUREZA) values (:CODIGO, :DESCRICAO, :TIPO, "
                       ":SUP, :NIVEL, :NATUREZA) matching (COD_SPED)"),
        &transacao);
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QStringList campos = CamposCSV(linhas.at(i).trimmed());
        const QString codigo = campos.value(col[0]).trimmed();
        const QString descricao = campos.value(col[1]).trimmed();
        bool numero = false;
        const int nivel = campos.value(col[4]).trimmed().toInt(&numero);
        // The code and the description are refused when too long, while the type and the nature
        // are cut to 1 and 2 characters further down.
        if (codigo.isEmpty() || codigo.size() > 30 || descricao.isEmpty() || descricao.size() > 250 ||
            !numero)
            linhaInvalida(i, arquivo);
        q.param(QStringLiteral("CODIGO")).setString(codigo);
        q.param(QStringLiteral("DESCRICAO")).setString(descricao);
        q.param(QStringLiteral("TIPO")).setString(campos.value(col[2]).trimmed().left(1));
        const QString sup = campos.value(col[3]).trimmed();
        // A top-level account has no parent; it is stored as null, not as an empty code.
        if (sup.isEmpty())
            q.param(QStringLiteral("SUP")).setNull();
        else
            q.param(QStringLiteral("SUP")).setString(sup);
        q.param(QStringLiteral("NIVEL")).setInteger(nivel);
        q.param(QStringLiteral("NATUREZA")).setString(campos.value(col[5]).trimmed().left(2));
        q.execute();
        ++carga.contasReferenciais;
    }
    carga.arquivos << arquivo;
}

// The CEST codes and the NCM codes (or starts of one) each may take: one row per pair, refreshed by the
// pair; a code listed without NCM has no row. The description is kept to the column's 600 characters.
void carregaCest(platform::db::Connection &conexao, platform::db::Transaction &transacao, const QString &pasta,
                 TCargaReferencia &carga)
{
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("cest.csv"));
    QList<qsizetype> col;
    bool existe = false;
    const QStringList linhas = linhasComColunas(arquivo, {"cest", "ncm", "descricao", "segmento"}, col, existe);
    if (!existe)
        return;
    platform::db::Query q(conexao,
                          QStringLiteral("update or insert into TB_CEST_NCM (CEST, NCM, SEGMENTO, DESCRICAO) "
                                         "values (:CEST, :NCM, :SEGMENTO, :DESCRICAO) matching (CEST, NCM)"),
                          &transacao);
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QStringList campos = CamposCSV(linhas.at(i).trimmed());
        const QString cest = campos.value(col[0]).trimmed();
        // Codes are expected as seven bare digits, so a code written with points is refused.
        if (cest.size() != 7 || !digitos.match(cest).hasMatch())
            linhaInvalida(i, arquivo);
        // One field may hold several NCM codes separated by blanks: "2201 22021000" gives two rows
        // for the same CEST. An empty field gives no rows, though the CEST itself has already been
        // checked.
        const QStringList ncms = campos.value(col[1]).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &ncm : ncms) {
            // One to eight digits are accepted, since a shorter value stands for the NCM codes
            // that start with it.
            if (ncm.size() > 8 || !digitos.match(ncm).hasMatch())
                linhaInvalida(i, arquivo);
            q.param(QStringLiteral("CEST")).setString(cest);
            q.param(QStringLiteral("NCM")).setString(ncm);
            q.param(QStringLiteral("SEGMENTO")).setString(campos.value(col[3]).trimmed().left(100));
            q.param(QStringLiteral("DESCRICAO")).setString(campos.value(col[2]).trimmed().left(600));
            q.execute();
            // Counts the pairs written, not the CEST codes or the lines of the file.
            ++carga.cest;
        }
    }
    carga.arquivos << arquivo;
}

// The service list of the municipal service tax (item "01.01"), refreshed by item; the description is kept to
// the column's 250 characters.
void carregaServicos(platform::db::Connection &conexao, platform::db::Transaction &transacao,
                     const QString &pasta, TCargaReferencia &carga)
{
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("servicos_lc116.csv"));
    bool existe = false;
    const QStringList linhas = linhasArquivo(arquivo, "item,descricao", existe);
    if (!existe)
        return;
    platform::db::Query q(conexao,
                          QStringLiteral("update or insert into TB_EST_SERVICO_SIS (COD_LST, DESCRICAO) values "
                                         "(:ITEM, :DESCRICAO) matching (COD_LST)"),
                          &transacao);
    // Two digits, a point and two digits: "01.01" passes, while "1.01" and "01.01.01" are refused.
    static const QRegularExpression item(QStringLiteral("^[0-9]{2}\\.[0-9]{2}$"));
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QStringList campos = CamposCSV(linhas.at(i).trimmed());
        const QString codigo = campos.value(0).trimmed();
        const QString descricao = campos.value(1).trimmed();
        // An empty description is an error, but a long one is only cut when it is written.
        if (!item.match(codigo).hasMatch() || descricao.isEmpty())
            linhaInvalida(i, arquivo);
        q.param(QStringLiteral("ITEM")).setString(codigo);
        q.param(QStringLiteral("DESCRICAO")).setString(descricao.left(250));
        q.execute();
        ++carga.servicos;
    }
    carga.arquivos << arquivo;
}

} // namespace

// Loads every file found in `pasta` and answers what was written and from which files. The loaders
// fill separate tables and do not read each other's results.
TCargaReferencia CarregaTabelasReferencia(platform::db::Connection &conexao, const QString &pasta)
{
    TCargaReferencia carga;
    // One transaction for all five loaders: a bad row in the last file raises before the commit is
    // reached, so the tables loaded before it are not committed either.
    platform::db::Transaction transacao(conexao);
    carregaCidades(conexao, transacao, pasta, carga);
    carregaBancos(conexao, transacao, pasta, carga);
    carregaPlanoReferencial(conexao, transacao, pasta, carga);
    carregaCest(conexao, transacao, pasta, carga);
    carregaServicos(conexao, transacao, pasta, carga);
    transacao.commit();
    return carga;
}

} // namespace tavil::backoffice

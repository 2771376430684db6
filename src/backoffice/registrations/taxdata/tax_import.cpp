/*
 * Imports products' tax data from a text file with fields separated by "|", in two steps that
 * share the object's state. ValidaArquivoTributacao reads the file, checks line after line against
 * the system's code tables and stops at the first failure, leaving linhas, m_arquivo and m_valido
 * behind. Aplica works only from that state: it sends each row to a stored procedure and writes
 * the audit row and the file's text in the same transaction. Both report their outcome through
 * status, cor and a message box.
 */
#include "backoffice/registrations/taxdata/tax_import.h"

#include <map>
#include <set>
#include <stdexcept>

#include <QFile>
#include <QFileInfo>

#include "platform/core/currency.h"
#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/errors/fiscal_register_control.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/taxes/ibpt.h"
#include "shared/routines/taxes/tax_prompts.h"

namespace tavil::backoffice {

namespace {

// A field holding this marker skips its check and reaches the stored procedure as this very text,
// whereas an empty field is sent as an SQL null.
const QString kNulo = QStringLiteral("(null)");
const QString kErroFormato = QStringLiteral(
    "Não foi possível validar o arquivo selecionado.\rAjuste o campo em que houve o problema e tente "
    "novamente.");

// A failure of one line: the field's name and value (empty for the whole line) and the text.
struct FalhaValidacao
{
    // The type is thrown but does not derive from std::exception, so it needs its own catch clause
    // wherever Confere is called.
    QString campo, valor, texto;
};

// Accepts ASCII digits only, where QChar::isDigit would also take digits of other scripts. Empty
// text is refused, so callers need no separate test for it.
bool Digitos(const QString &t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Trims the codes because fixed-length columns come back padded with blanks, and the file's fields
// are trimmed too; without this the set lookups could miss.
std::set<QString> LeCodigos(platform::db::Connection &c, const QString &sql)
{
    std::set<QString> r;
    platform::db::Query q(c, sql);
    for (q.open(); !q.eof(); q.next())
        r.insert(q.field(0).asString().trimmed());
    return r;
}

// What each checked field must be: its digits (0: any length but fixed by `tamanhos`), its table and the
// message of a code missing from it.
struct RegraCampo
{
    // Position in TLinhaTributacao::campos, which is also the column position in the file.
    int indice;
    QString nome;
    // Selects the branch in Confere; a new kind needs a case there, and a set in Tabelas if its
    // codes are looked up.
    enum Tipo { Cfop, Ncm, Cest, Taxa, Cst, Csosn, CstPis, CstCofins, CstIpi, Aliquota } tipo;
    QString mensagem;
};

// The list's order decides which field is reported when a line has several bad ones, as checking
// ends at the first. NCM, CEST and the rates carry no message because they are checked for form
// only and never searched in a table. Columns 0 to 2 are absent: the identifier has its own check
// and the other two are not checked.
const std::vector<RegraCampo> &Regras()
{
    static const std::vector<RegraCampo> regras = {
        {3, QStringLiteral("CFOP PDV"), RegraCampo::Cfop,
         QStringLiteral("CFOP não encontrado na tabela de CFOPs do sistema.")},
        {4, QStringLiteral("CFOP NFe"), RegraCampo::Cfop,
         QStringLiteral("CFOP não encontrado na tabela de CFOPs do sistema.")},
        {5, QStringLiteral("NCM"), RegraCampo::Ncm, QString()},
        {6, QStringLiteral("CEST"), RegraCampo::Cest, QString()},
        {7, QStringLiteral("Taxa ICMS NFe/ECF"), RegraCampo::Taxa,
         QStringLiteral("TAXA ICMS NFe/ECF não encontrada na tabela de TAXAS do sistema.")},
        {8, QStringLiteral("Taxa ICMS CFe"), RegraCampo::Taxa,
         QStringLiteral("TAXA ICMS CFe não encontrada na tabela de TAXAS do sistema.")},
        {9, QStringLiteral("CST NFe"), RegraCampo::Cst,
         QStringLiteral("CST NFe não encontrado na tabela de CSTs do sistema.")},
        {10, QStringLiteral("CSOSN NFe"), RegraCampo::Csosn,
         QStringLiteral("CSOSN NFe não encontrado na tabela de CSOSNs do sistema.")},
        {11, QStringLiteral("CST CFe"), RegraCampo::Cst,
         QStringLiteral("CST CFe não encontrado na tabela de CSTs do sistema.")},
        {12, QStringLiteral("CSOSN CFe"), RegraCampo::Csosn,
         QStringLiteral("CSOSN CFe não encontrado na tabela de CSOSNs do sistema.")},
        {13, QStringLiteral("CST COFINS"), RegraCampo::CstCofins,
         QStringLiteral("CST COFINS não encontrado na tabela de CSTs COFINS do sistema.")},
        {14, QStringLiteral("Aliq. COFINS"), RegraCampo::Aliquota, QString()},
        {15, QStringLiteral("CST PIS"), RegraCampo::CstPis,
         QStringLiteral("CST PIS não encontrado na tabela de CSTs PIS do sistema.")},
        {16, QStringLiteral("Aliq. PIS"), RegraCampo::Aliquota, QString()},
        {17, QStringLiteral("CST IPI"), RegraCampo::CstIpi,
         QStringLiteral("CST IPI não encontrado na tabela de CSTs IPI do sistema.")},
        {18, QStringLiteral("Aliq. IPI"), RegraCampo::Aliquota, QString()},
    };
    return regras;
}

// Snapshot of the valid codes, read once per validation so that checking a line needs no further
// queries.
struct Tabelas
{
    std::map<int, int> identificadores; // identifier -> product
    std::set<QString> cfop, taxa, cst, csosn, cstPis, cstCofins, cstIpi;
};

// The join with TB_EST_PRODUTO keeps out identifiers without a product row, so a line naming one
// of them is refused as not found.
Tabelas LeTabelas(platform::db::Connection &c)
{
    Tabelas t;
    platform::db::Query q(
        c, QStringLiteral("select tei.ID_IDENTIFICADOR, tei.ID_ESTOQUE from TB_EST_IDENTIFICADOR tei "
                          "join TB_EST_PRODUTO tep on tep.ID_IDENTIFICADOR = tei.ID_IDENTIFICADOR"));
    for (q.open(); !q.eof(); q.next())
        t.identificadores[q.field(0).asInteger()] = q.field(1).asInteger();
    q.close();
    t.cfop = LeCodigos(c, QStringLiteral("select CFOP from TB_CFOP_SIS"));
    t.taxa = LeCodigos(c, QStringLiteral("select ID_CTI from TB_TAXA_UF"));
    t.cst = LeCodigos(c, QStringLiteral("select CST from TB_CST_SIS"));
    t.csosn = LeCodigos(c, QStringLiteral("select CSOSN from TB_CSOSN_SIS"));
    t.cstPis = LeCodigos(c, QStringLiteral("select CST_PIS from TB_CST_PIS_SIS"));
    t.cstCofins = LeCodigos(c, QStringLiteral("select CST_COFINS from TB_CST_COFINS_SIS"));
    t.cstIpi = LeCodigos(c, QStringLiteral("select CST_IPI from TB_CST_IPI_SIS"));
    return t;
}

// Returns quietly when the value fits its rule and throws FalhaValidacao otherwise. Form is tested
// before the table: for a CFOP, "510" fails with the format message, while "5102" passes the
// four-digit test and is then searched in t.cfop, failing with the rule's own message if absent.
// The caller filters out empty values and kNulo beforehand.
void Confere(const RegraCampo &r, const QString &v, const Tabelas &t)
{
    const auto falha = [&](const QString &texto) { throw FalhaValidacao{r.nome, v, texto}; };
    const auto codigo = [&](int digitos, const std::set<QString> &tabela) {
        if (!Digitos(v) || v.size() != digitos)
            falha(kErroFormato);
        if (!tabela.count(v))
            falha(r.mensagem);
    };
    switch (r.tipo) {
    case RegraCampo::Cfop:
        codigo(4, t.cfop);
        break;
    case RegraCampo::Ncm:
        // Besides eight digits, the two-digit text "00" is accepted as an NCM.
        if (!Digitos(v) || (v != QLatin1String("00") && v.size() != 8))
            falha(kErroFormato);
        break;
    case RegraCampo::Cest:
        if (!Digitos(v) || v.size() != 7)
            falha(kErroFormato);
        break;
    case RegraCampo::Taxa:
        // Only the length is tested here, not the digits, so a rate identifier may contain
        // letters.
        if (v.size() != 3)
            falha(kErroFormato);
        if (!t.taxa.count(v))
            falha(r.mensagem);
        break;
    case RegraCampo::Cst:
        codigo(3, t.cst);
        break;
    case RegraCampo::Csosn:
        codigo(3, t.csosn);
        break;
    case RegraCampo::CstPis:
        codigo(2, t.cstPis);
        break;
    case RegraCampo::CstCofins:
        codigo(2, t.cstCofins);
        break;
    case RegraCampo::CstIpi:
        codigo(2, t.cstIpi);
        break;
    case RegraCampo::Aliquota:
        if (!AliquotaArquivoValida(v))
            falha(kErroFormato);
        break;
    }
}

} // namespace

// The order is the file's column order. The indices in Regras() and in Aplica's ordem count on it,
// so moving a name means changing those as well.
const std::array<QString, kCamposTributacao> &CamposArquivoTributacao()
{
    static const std::array<QString, kCamposTributacao> campos = {
        QStringLiteral("Identificador"), QStringLiteral("Descricao"),         QStringLiteral("Codigo Barras"),
        QStringLiteral("CFOP PDV"),      QStringLiteral("CFOP NFe"),          QStringLiteral("NCM"),
        QStringLiteral("CEST"),          QStringLiteral("Taxa ICMS NFe/ECF"), QStringLiteral("Taxa ICMS CFe"),
        QStringLiteral("CST NFe"),       QStringLiteral("CSOSN NFe"),         QStringLiteral("CST CFe"),
        QStringLiteral("CSOSN CFe"),     QStringLiteral("CST COFINS"),        QStringLiteral("Aliq. COFINS"),
        QStringLiteral("CST PIS"),       QStringLiteral("Aliq. PIS"),         QStringLiteral("CST IPI"),
        QStringLiteral("Aliq. IPI")};
    return campos;
}

// Runs one query per list entry, so a table that serves two columns is read twice and each title
// gets its own complete list.
std::vector<TTabelaAjudaTributacao> TabelasAjudaTributacao(platform::db::Connection &conexao)
{
    const std::pair<const char *, const char *> listas[] = {
        {"CFOP PDV", "Select CFOP, DESCRICAO from TB_CFOP_SIS"},
        {"CFOP NFe", "Select CFOP, DESCRICAO from TB_CFOP_SIS"},
        {"Taxa ICMS NFe/ECF", "Select ID_CTI, DESCRICAO from TB_TAXA_UF"},
        {"Taxa ICMS CFe", "Select ID_CTI, DESCRICAO from TB_TAXA_UF"},
        {"CST NFe", "Select CST, DESCRICAO from TB_CST_SIS"},
        {"CSOSN NFe", "Select CSOSN, DESCRICAO from TB_CSOSN_SIS"},
        {"CST PIS", "Select CST_PIS, DESCRICAO from TB_CST_PIS_SIS"},
        {"CST COFINS", "Select CST_COFINS, DESCRICAO from TB_CST_COFINS_SIS"},
        {"CST IPI", "Select CST_IPI, DESCRICAO from TB_CST_IPI_SIS"}};
    std::vector<TTabelaAjudaTributacao> r;
    for (const auto &[titulo, sql] : listas) {
        TTabelaAjudaTributacao t{QString::fromUtf8(titulo), {}};
        platform::db::Query q(conexao, QString::fromLatin1(sql));
        for (q.open(); !q.eof(); q.next())
            t.linhas.emplace_back(q.field(0).asString(), q.field(1).asString());
        r.push_back(std::move(t));
    }
    return r;
}

// The file must use a decimal point: "12.50" is turned into "12,50" for tryParse, while "12" (no
// point) and "12,50" (comma) are refused. Letters are turned away first, which also excludes
// exponent forms such as "1.2e3".
bool AliquotaArquivoValida(const QString &texto)
{
    if (!texto.contains(QLatin1Char('.')) || texto.contains(QLatin1Char(',')))
        return false;
    for (QChar c : texto)
        if (c.isLetter())
            return false;
    QString local = texto;
    local.replace(QLatin1Char('.'), QLatin1Char(','));
    platform::Currency v;
    return platform::Currency::tryParse(local, &v);
}

TImportaTributacao::TImportaTributacao(platform::db::Connection &conexao) : m_conexao(conexao) {}

// Clears the previous result before anything can fail, so a refused file never leaves an earlier
// one ready to be applied. m_valido becomes true only after the last line has passed.
bool TImportaTributacao::ValidaArquivoTributacao(const QString &caminho)
{
    shared::MostraAguardeTributos(true, QStringLiteral("Aguarde, validando arquivo..."));
    status = QStringLiteral("Nenhum arquivo selecionado");
    cor = Cor::Preto;
    m_arquivo.clear();
    linhas.clear();
    m_valido = false;
    int n = 1;
    try {
        QFile f(caminho);
        if (caminho.isEmpty() || !QFileInfo::exists(caminho) || !f.open(QIODevice::ReadOnly))
            throw FalhaValidacao{
                QString(), QString(),
                QStringLiteral("Não foi possível encontrar o arquivo indicado.\r\rVerifique se o "
                               "caminho do arquivo está correto.")};
        m_arquivo = shared::LeLinhasTexto(f.readAll());
        // Blank lines at the end are dropped, as each would otherwise fail the separator count. A
        // blank line between data lines still does.
        while (!m_arquivo.isEmpty() && m_arquivo.last().isEmpty())
            m_arquivo.removeLast();
        Tabelas tabelas;
        for (int i = 1; i < m_arquivo.size(); ++i) {
            n = i + 1;
            QString linha = m_arquivo[i];
            // The closing separator is optional in the file. Adding it makes the count equal to
            // the number of fields, one separator after each, which also guarantees that partes
            // has an element for every index read below.
            if (!linha.endsWith(QLatin1Char('|')))
                linha += QLatin1Char('|');
            if (linha.count(QLatin1Char('|')) != kCamposTributacao)
                throw FalhaValidacao{QString(), QString(),
                                     QStringLiteral("Formatação de arquivo inválida.\r\rLinha %1 não está na "
                                                    "formatação sugerida.")
                                         .arg(n)};
            // The tables are read once, and only after the first data line has the right shape, so
            // a file of another format is refused without querying them.
            if (i == 1)
                tabelas = LeTabelas(m_conexao);
            const QStringList partes = linha.split(QLatin1Char('|'));
            TLinhaTributacao l;
            for (int c = 0; c < kCamposTributacao; ++c)
                l.campos[size_t(c)] = partes.at(c).trimmed();
            // The row is stored before its checks, so when one fails the offending line is the
            // last in linhas. The reference to it is valid only until the next push_back, hence it
            // is taken anew for each line.
            linhas.push_back(l);
            TLinhaTributacao &atual = linhas.back();
            const QString id = atual.campos[0];
            // At most nine digits keeps toInt within range: 999999999 fits a 32-bit int, whereas
            // ten digits might not.
            if (!Digitos(id) || id.size() > 9)
                throw FalhaValidacao{QStringLiteral("Identificador"), id, kErroFormato};
            const auto it = tabelas.identificadores.find(id.toInt());
            if (it == tabelas.identificadores.end())
                throw FalhaValidacao{
                    QStringLiteral("Identificador"), id,
                    QStringLiteral("Produto não encontrado na tabela de produtos do sistema.")};
            // Both keys come from the table and are what Aplica uses later; it does not parse the
            // text identifier again.
            atual.identificador = it->first;
            atual.idEstoque = it->second;
            for (const RegraCampo &r : Regras()) {
                const QString &v = atual.campos[size_t(r.indice)];
                if (v.isEmpty() || v == kNulo)
                    continue;
                Confere(r, v, tabelas);
            }
        }
        status =
            QStringLiteral("Arquivo válido. Utilize o botão \"Aplicar alterações\" para ajustar o estoque.");
        cor = Cor::Verde;
        m_valido = true;
        shared::MostraAguardeTributos(false);
        shared::MostraMensagem(status, platform::MessageKind::Information);
        return true;
    } catch (const FalhaValidacao &f) {
        // The three texts go through one multi-argument call, which replaces them in a single
        // pass. In chained calls a file value containing something like "%4" would itself be taken
        // for a placeholder.
        status = QStringLiteral("Linha: %1 - Campo: %2 - Valor inválido: %3\rErro: %4")
                     .arg(n)
                     .arg(f.campo, f.valor, f.texto);
    } catch (const std::exception &e) {
        // Other exceptions have no field to name, so the text keeps the same layout with field and
        // value left blank.
        status = QStringLiteral("Linha: %1 - Campo:  - Valor inválido: \rErro: %2")
                     .arg(n)
                     .arg(QString::fromUtf8(e.what()));
    }
    // Both handlers continue here with m_valido still false, so Aplica will refuse until a file
    // passes.
    cor = Cor::Vermelho;
    shared::MostraAguardeTributos(false);
    shared::MostraMensagem(QStringLiteral("Problema ao validar o arquivo.\r\r") + status,
                           platform::MessageKind::Error);
    return false;
}

// Writes all rows or none: the single commit comes after the last row, the audit and the file
// copy, and an exception on the way skips it. Returns false without any message when no validated
// file is waiting.
bool TImportaTributacao::Aplica(qint16 idFuncionario, const QString &build)
{
    if (!m_valido)
        return false;
    // Cleared before the work starts, so one validation allows one attempt; after a failure as
    // well as a success the file must be validated again.
    m_valido = false;
    shared::MostraAguardeTributos(true, QStringLiteral("Aguarde, aplicando alterações nos produtos..."));
    // Maps each procedure parameter to its file column, as the two orders differ. P2, for example,
    // takes ordem[2] = 7, "Taxa ICMS NFe/ECF", and P8 takes ordem[8] = 5, "NCM". The 16 entries
    // must match P0 to P15 in the statement and the loop limit below.
    static const int ordem[] = {3, 4, 7, 8, 13, 14, 15, 16, 5, 6, 9, 10, 11, 12, 17, 18};
    try {
        platform::db::Transaction t(m_conexao);
        platform::db::Query q(m_conexao, &t);
        q.setSql(QStringLiteral(
            "execute procedure SP_IMPORTA_TRIBUTACAO_PROD(:ID_ESTOQUE, :ID_IDENTIFICADOR, :P0, :P1, "
            ":P2, :P3, :P4, :P5, :P6, :P7, :P8, :P9, :P10, :P11, :P12, :P13, :P14, :P15)"));
        for (const TLinhaTributacao &l : linhas) {
            // This call has to precede the procedure that changes the product, and its result
            // decides whether the second call, with 2, follows the change. Both take t, so their
            // work belongs to the same transaction as the data.
            const bool chaveValida =
                shared::TrataChavePAFNaTransacao(m_conexao, t, QStringLiteral("E2"), l.identificador, 1);
            q.param(QStringLiteral("ID_ESTOQUE")).setString(QString::number(l.idEstoque));
            q.param(QStringLiteral("ID_IDENTIFICADOR")).setString(QString::number(l.identificador));
            for (int i = 0; i < 16; ++i) {
                const QString &v = l.campos[size_t(ordem[i])];
                auto &p = q.param(QStringLiteral("P%1").arg(i));
                // The query is reused for every row, so each parameter is set each time, null
                // included; otherwise a value from the row before would remain.
                if (v.isEmpty())
                    p.setNull();
                else
                    p.setString(v);
            }
            q.execute();
            if (chaveValida)
                shared::TrataChavePAFNaTransacao(m_conexao, t, QStringLiteral("E2"), l.identificador, 2);
        }
        q.close();
        // A false return is turned into an exception so that a missing audit row stops the commit
        // like any database error.
        if (!shared::GravaAuditoria(m_conexao,
                                    QStringLiteral("Alteração de tributação dos produtos por importação de "
                                                   "arquivo"),
                                    build, 11, idFuncionario, &t))
            throw std::runtime_error("Não foi possível gravar a auditoria.");
        platform::db::Query arq(m_conexao, &t);
        arq.setSql(QStringLiteral("insert into TB_ARQUIVO_TRIBUTACAO (DATA, HORA, ARQUIVO) "
                                  "values (current_date, current_time, :ARQUIVO)"));
        // Stores the lines as they were validated, heading included, rejoined with CRLF; blank
        // lines at the end of the file are no longer there.
        arq.param(QStringLiteral("ARQUIVO")).setTextBlob(m_arquivo.join(QStringLiteral("\r\n")));
        arq.execute();
        arq.close();
        t.commit();
        status = QStringLiteral("Dados gravados com sucesso.");
        cor = Cor::Verde;
        shared::MostraAguardeTributos(false);
        shared::MostraMensagem(status, platform::MessageKind::Information);
        return true;
    } catch (const std::exception &e) {
        // status carries an additional hint to look at the rows on screen, while the message box
        // shows just the error itself.
        const QString msg = QString::fromUtf8(e.what());
        status = QStringLiteral("Não foi possível gravar os dados.\r\r") + msg +
                 QStringLiteral(
                     "\rVerifique na tabela acima em qual registro ocorreu o problema e tente novamente.");
        cor = Cor::Vermelho;
        shared::MostraAguardeTributos(false);
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados.\r\r") + msg,
                               platform::MessageKind::Information);
        return false;
    }
}

} // namespace tavil::backoffice

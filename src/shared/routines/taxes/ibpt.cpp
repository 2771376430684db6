/*
 * Looks up the approximate tax rates of products and services and replaces the rate table from a
 * text file when its version is out of date. A lookup goes from item identifiers to their fiscal
 * codes, then to the rate rows of those codes, and picks one row per item; items without a match
 * keep zero rates. The update checks the state and version first, then parses each line and binds
 * its values to prepared inserts. Rates and stored version are written in one transaction, so they
 * change together or not at all.
 */
#include "shared/routines/taxes/ibpt.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "platform/core/cp1252.h"
#include "platform/core/program_folder.h"
#include "platform/dataset/dataset_error.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/query_batches.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/query_routines.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/taxes/tax_prompts.h"

namespace tavil::shared {

using platform::Currency;
using platform::MessageKind;

namespace {

// The columns a rates line may name.
const QStringList &colunasAliquotas()
{
    // This list is also what allows column names from the file to be placed in the SQL text of the
    // inserts; values are bound as parameters instead.
    static const QStringList colunas = {
        QStringLiteral("ID_ALIQUOTA"),  QStringLiteral("CODIGO"),       QStringLiteral("EX"),
        QStringLiteral("TABELA"),       QStringLiteral("DESCRICAO"),    QStringLiteral("ALIQNAC"),
        QStringLiteral("ALIQIMP"),      QStringLiteral("ALIQNAC_IBPT"), QStringLiteral("ALIQIMP_IBPT"),
        QStringLiteral("ALIQEST_IBPT"), QStringLiteral("ALIQMUN_IBPT")};
    return colunas;
}

// The query of a routine: on the given connection with its own transactions, or on the main one inside
// the reading transaction when there is one.
std::unique_ptr<NamedQuery> consulta(platform::db::Connection *conexao, platform::db::Transaction *transacao)
{
    // A transaction passed without a connection is not used; the main connection then follows
    // TransacaoLeitura. The query does not own the transaction, which must outlive it.
    auto query = NovaQuery(conexao);
    if (conexao && transacao)
        query->setTransaction(transacao);
    else if (!conexao && TransacaoLeitura)
        query->setTransaction(TransacaoLeitura);
    return query;
}

// Splits the text inside the parentheses of a values list: numbers, quoted texts ('' inside a quote is
// one quote) and null. False on anything else.
bool interpretaValores(const QString &texto, QVariantList &valores)
{
    // Accepts an optional sign and "12", "12.", "12.5" or ".5", with the point as decimal
    // separator; exponents and thousands separators do not match.
    static const QRegularExpression numero(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    int i = 0;
    const int n = int(texto.size());
    auto pulaBrancos = [&] {
        while (i < n && texto.at(i).isSpace())
            ++i;
    };
    // Each turn reads one value and then needs a comma or the end. An empty list and a trailing
    // comma both fail, because a new turn finds no text.
    for (;;) {
        pulaBrancos();
        if (i >= n)
            return false;
        if (texto.at(i) == QLatin1Char('\'')) {
            QString valor;
            ++i;
            bool fechado = false;
            while (i < n) {
                if (texto.at(i) == QLatin1Char('\'')) {
                    // A doubled quote adds one quote and the text goes on: 'D''agua' is read as
                    // D'agua. A single quote closes the value.
                    if (i + 1 < n && texto.at(i + 1) == QLatin1Char('\'')) {
                        valor += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    fechado = true;
                    break;
                }
                valor += texto.at(i++);
            }
            // The text ended inside a quote, so the line is incomplete.
            if (!fechado)
                return false;
            valores << valor;
        } else {
            const int inicio = i;
            // An unquoted value runs to the next comma or blank, so two words without a comma
            // between them fail at the separator check.
            while (i < n && texto.at(i) != QLatin1Char(',') && !texto.at(i).isSpace())
                ++i;
            const QString token = texto.mid(inicio, i - inicio);
            if (token.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0) {
                valores << QVariant();
            } else if (numero.match(token).hasMatch()) {
                Currency valor;
                // The pattern checks only the form; a number that Currency cannot take still
                // rejects the line.
                if (!Currency::tryParse(token, &valor))
                    return false;
                // Kept as Currency rather than text, because the insert later chooses how to bind
                // each value by its type.
                valores << QVariant::fromValue(valor);
            } else {
                return false;
            }
        }
        pulaBrancos();
        if (i >= n)
            return true;
        if (texto.at(i) != QLatin1Char(','))
            return false;
        ++i;
    }
}

// Writes a parameter's shared row, updating it or creating it, in the transaction given.
void gravaParametroTransacao(platform::db::Connection &conexao, platform::db::Transaction &transacao,
                             const QString &informacao, const QString &conteudo)
{
    // RDB$DATABASE has exactly one row and so serves as a one-row source for the merge. The casts
    // give the parameters a type, and ID_FUNCIONARIO 0 marks the row shared by all employees.
    platform::db::Query query(
        conexao,
        QStringLiteral("merge into TB_PARAMETRO P "
                       "using (select cast(:INFORMACAO as varchar(100)) as INFORMACAO, "
                       "cast(:CONTEUDO as varchar(4000)) as CONTEUDO from RDB$DATABASE) N "
                       "on P.INFORMACAO = N.INFORMACAO and P.ID_FUNCIONARIO = 0 "
                       "when matched then update set CONTEUDO = N.CONTEUDO "
                       "when not matched then insert (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) "
                       "values (next value for GEN_TB_PARAMETRO_ID, N.INFORMACAO, N.CONTEUDO, 0)"),
        &transacao);
    query.param(QStringLiteral("INFORMACAO")).setString(informacao);
    query.param(QStringLiteral("CONTEUDO")).setString(conteudo);
    // Not committed here: the caller's transaction decides, so the parameter stands or falls with
    // the rest of its work.
    query.execute();
}

const QString kTextoDesatualizadas = QStringLiteral(
    "As alíquotas para calcular os impostos e apresentar o valor aproximado em notas fiscais e "
    "cupons estão desatualizadas. ");

} // namespace

// Brings a service code to the form without filling zeros. "010700000" loses its zeros at both
// ends, leaves "107" and becomes "0107"; "140100000" becomes "1401". When the stripped code does
// not have three characters, only the trailing zeros go, so a leading zero stays, and a code made
// of zeros alone becomes empty.
QString CodigoServicoNormalizado(const QString &codigo)
{
    QString semZeros = codigo;
    while (semZeros.startsWith(QLatin1Char('0')))
        semZeros.remove(0, 1);
    while (semZeros.endsWith(QLatin1Char('0')))
        semZeros.chop(1);
    if (semZeros.size() == 3)
        return QLatin1Char('0') + semZeros;
    QString resultado = codigo;
    while (resultado.endsWith(QLatin1Char('0')))
        resultado.chop(1);
    return resultado;
}

namespace {

// A rate row as read for the products' codes.
struct LinhaAliquotaLida
{
    bool temEx;   // the row's EX is not null
    QString ex;   // as stored, trailing blanks removed
    bool servico; // of a service table (1 NBS, 2 service list)
    Currency aliqNac, aliqImp, aliqNacIBPT, aliqImpIBPT, aliqEst, aliqMun;
};

// Runs `sql` (its text holding "%1" where the IN list goes) for the values in batches, with the steps of
// AbreConsulta, the statement prepared once for every batch; a batch that fails reads nothing.
template <typename T, typename Linha>
void consultaPorLotes(platform::db::Connection *conexao, platform::db::Transaction *transacao,
                      const QString &sql, const std::vector<T> &valores, Linha &&linha)
{
    const std::size_t porLote = platform::db::kValoresPorLoteDocumento;
    // The number of markers is fixed once for all batches, so a shorter last batch can run on the
    // same prepared statement. The binder receives that number together with the range.
    const std::size_t marcas = platform::db::ValoresDoLote(valores.size(), porLote);
    auto q = consulta(conexao, transacao);
    bool preparada = false; // the text set and prepared by a batch
    for (std::size_t inicio = 0; inicio < valores.size(); inicio += porLote) {
        const std::size_t fim = std::min(valores.size(), inicio + porLote);
        const auto vincula = [&](platform::db::Query &query) {
            platform::db::VinculaLoteCompleto(query, valores, inicio, fim, marcas);
        };
        // The first batch sets the text and prepares it, later ones only rebind and reopen. After
        // a failure the flag is false again, so the next batch starts from the text.
        const bool lida =
            preparada ? ReabreConsulta(*q, true, vincula)
                      : AbreConsulta(*q, sql.arg(platform::db::MarcasDoLote(0, marcas)), true, vincula);
        preparada = lida;
        for (; lida && !q->eof(); q->next())
            linha(*q);
    }
}

// Removes only trailing blanks, such as the padding of fixed-length columns, so that stored codes
// equal the trimmed codes of the products.
QString semBrancosAoFim(QString texto)
{
    while (texto.endsWith(QLatin1Char(' ')))
        texto.chop(1);
    return texto;
}

} // namespace

// Narrows the request in stages: the operation may switch the taxes off, active items give their
// codes, the codes give rate rows, and each item then picks one row. The result has an entry for
// each requested id whatever stage it stops at, with zeros where no rate was found.
std::map<int, std::array<Currency, 4>>
AliquotasTributosIBPT(const std::vector<int> &idsIdentificador, int idNatOpe,
                      platform::db::Connection *conexao, platform::db::Transaction *transacao,
                      std::optional<std::map<int, std::optional<Currency>>> *comissoes)
{
    std::map<int, std::array<Currency, 4>> aliquotas;
    // The entries are created before anything is read. This merges repeated ids and lets the
    // single-item overload use at() without checking.
    for (const int id : idsIdentificador)
        aliquotas[id] = {};
    // Returns before `comissoes` is touched, as does the exit for the operation below, so the
    // caller's optional keeps whatever it held.
    if (aliquotas.empty())
        return aliquotas;
    // An id of zero or less means no operation to consult, and the rates are looked up directly.
    if (idNatOpe > 0) {
        auto natureza = consulta(conexao, transacao);
        const bool lida = AbreConsulta(
            *natureza,
            QStringLiteral(
                "select TNO.* from TB_NAT_OPERACAO TNO where TNO.STATUS = 'A' and "
                "cast(substring(TNO.CFOP from 1 for 1) as smallint) >= 5 and TNO.ID_NATOPE > 0 and "
                "TNO.ID_NATOPE = :ID_NATOPE"),
            true, [idNatOpe](platform::db::Query &q) {
                q.param(QStringLiteral("ID_NATOPE")).setInteger(idNatOpe);
            });
        // Only an explicit "N" on an active outgoing operation (CFOP starting with 5 or higher)
        // gives zero rates. If the operation is not found or cannot be read, the lookup goes on.
        if (lida && !natureza->eof() &&
            natureza->field(QStringLiteral("GRAVA_TOT_TRIBUTOS")).asString() == QLatin1String("N"))
            return aliquotas;
    }

    // Each active product's code (NCM, or NBS for a service), EX and CST.
    struct Produto
    {
        bool servico;
        QString codigo, ex, cst;
    };
    std::map<int, Produto> produtos;
    // From here the optional holds a map, empty at first: an id absent from it had no active item
    // read, while an id present with no value has a null commission.
    if (comissoes)
        comissoes->emplace();
    std::vector<int> ids;
    for (const auto &par : aliquotas)
        ids.push_back(par.first);
    // The callback reads columns by position, so a change in this select list must be carried into
    // the indexes below.
    consultaPorLotes(
        conexao, transacao,
        QStringLiteral("select TEI.ID_IDENTIFICADOR, TES.ID_TIPOITEM, TEP.COD_NCM, TEP.EXTIPI, TEP.CST, "
                       "TSE.COD_NBS, TES.POR_COMISSAO from TB_ESTOQUE TES "
                       "join TB_EST_IDENTIFICADOR TEI on TEI.ID_ESTOQUE = TES.ID_ESTOQUE "
                       "and TEI.ID_IDENTIFICADOR in (%1) "
                       "left join TB_EST_PRODUTO TEP on TEP.ID_IDENTIFICADOR = TEI.ID_IDENTIFICADOR "
                       "left join TB_EST_SERVICO TSE on TSE.ID_IDENTIFICADOR = TEI.ID_IDENTIFICADOR "
                       "where TES.STATUS = 'A'"),
        ids, [&](platform::db::Query &q) {
            const int id = q.field(0).asInteger();
            // Done before the code is examined, so an item without a fiscal code still reports its
            // commission.
            if (comissoes) // the first row of a product
                (*comissoes)
                    ->emplace(id, q.field(6).isNull() ? std::optional<Currency>()
                                                      : std::optional<Currency>(q.field(6).asCurrency()));
            // Item type 9 is a service and takes its code from COD_NBS (column 5); the others take
            // COD_NCM (column 2).
            const bool servico = q.field(1).asInteger() == 9;
            Produto p{servico, q.field(servico ? 5 : 2).asString().trimmed(), q.field(3).asString().trimmed(),
                      q.field(4).asString().trimmed()};
            if (!p.codigo.isEmpty())
                produtos.emplace(id, std::move(p)); // the first row of a product
        });
    // None of the items has a code to look up, so the second query is skipped and the zeros stand.
    if (produtos.empty())
        return aliquotas;

    // The rate rows of those codes (a service's code also as normalised), each code's in the engine's
    // record order, as a look-up of the code alone reads them.
    std::vector<QString> codigos;
    {
        // The set removes codes shared by several items, so each is sent to the database once.
        // Both forms of a service code go in now, because the choice between them is made later in
        // memory.
        std::set<QString> distintos;
        for (const auto &par : produtos) {
            distintos.insert(par.second.codigo);
            if (par.second.servico)
                distintos.insert(CodigoServicoNormalizado(par.second.codigo));
        }
        codigos.assign(distintos.begin(), distintos.end());
    }
    std::map<QString, std::vector<LinhaAliquotaLida>> linhas;
    consultaPorLotes(conexao, transacao,
                     QStringLiteral("select TAI.CODIGO, TAI.EX, TAI.TABELA, TAI.ALIQNAC, TAI.ALIQIMP, "
                                    "TAI.ALIQNAC_IBPT, TAI.ALIQIMP_IBPT, TAI.ALIQEST_IBPT, TAI.ALIQMUN_IBPT "
                                    "from TB_ALIQUOTAS_IBPT TAI where TAI.CODIGO in (%1)"),
                     codigos, [&](platform::db::Query &q) {
                         // A null table becomes -1, which is not a service table, so such a row
                         // can serve products only.
                         const int tabela = q.field(2).isNull() ? -1 : q.field(2).asInteger();
                         linhas[semBrancosAoFim(q.field(0).asString())].push_back(
                             {!q.field(1).isNull(), semBrancosAoFim(q.field(1).asString()),
                              tabela == 1 || tabela == 2, q.field(3).asCurrency(), q.field(4).asCurrency(),
                              q.field(5).asCurrency(), q.field(6).asCurrency(), q.field(7).asCurrency(),
                              q.field(8).asCurrency()});
                     });

    // A product's row: the first of its code with its EX (none: a row without EX) and, for a service, of
    // a service table.
    const auto linhaDe = [&](const Produto &p, const QString &codigo) -> const LinhaAliquotaLida * {
        const auto it = linhas.find(codigo);
        if (it == linhas.end())
            return nullptr;
        for (const LinhaAliquotaLida &l : it->second) {
            // An item without EX matches only rows whose EX is null, and an item with EX needs the
            // same text; there is no fall-back from a specific EX to the general row.
            const bool exConfere = p.ex.isEmpty() ? !l.temEx : l.temEx && l.ex == p.ex;
            if (exConfere && (!p.servico || l.servico))
                return &l;
        }
        return nullptr;
    };
    for (const auto &[id, p] : produtos) {
        const LinhaAliquotaLida *l = linhaDe(p, p.codigo);
        // The code as registered has priority; the normalised form is tried only when the first
        // gave no suitable row.
        if (!l && p.servico)
            l = linhaDe(p, CodigoServicoNormalizado(p.codigo));
        if (!l)
            continue;
        // The first character of the CST is the origin of the goods. Origins 0, 3, 4, 5 and 8 use
        // the national rates and the others the import ones: "060" is national, "160" is imported.
        // An empty CST counts as national.
        const bool importado = !p.cst.isEmpty() && !QStringLiteral("03458").contains(p.cst.at(0));
        std::array<Currency, 4> &a = aliquotas[id];
        a[kTributoTotal] = importado ? l->aliqImp : l->aliqNac;
        a[kTributoFederal] = importado ? l->aliqImpIBPT : l->aliqNacIBPT;
        // State and municipal rates have a single column each, so the origin does not affect them.
        a[kTributoEstadual] = l->aliqEst;
        a[kTributoMunicipal] = l->aliqMun;
    }
    return aliquotas;
}

std::array<Currency, 4> AliquotasTributosIBPT(int idIdentificador, int idNatOpe,
                                              platform::db::Connection *conexao,
                                              platform::db::Transaction *transacao)
{
    return AliquotasTributosIBPT(std::vector<int>{idIdentificador}, idNatOpe, conexao, transacao)
        .at(idIdentificador);
}

Currency ValorTributosIBPT(int idIdentificador, int idNatOpe, int tipo, Currency valor,
                           platform::db::Connection *conexao, platform::db::Transaction *transacao)
{
    // Checked before `tipo` is used as an index into the four rates; an unknown kind gives 0
    // without a query.
    if (tipo < kTributoTotal || tipo > kTributoMunicipal)
        return Currency();
    const Currency taxa =
        AliquotasTributosIBPT(idIdentificador, idNatOpe, conexao, transacao)[std::size_t(tipo)];
    // A value of 200.00 at a rate of 31.45 gives 200 * 31.45 / 100 = 62.90.
    return valor.multiplied(taxa).divided(Currency(100));
}

// For "SP" the path is aliquotas/aliquotas_SP.txt under the program folder.
QString ArquivoAliquotasIBPT(const QString &uf)
{
    return QDir(platform::programFolder())
        .filePath(QStringLiteral("aliquotas/aliquotas_") + uf + QStringLiteral(".txt"));
}

// Decodes the bytes as UTF-8 or CP1252 and accepts both LF and CRLF line ends. An empty file gives
// an empty list.
QStringList LeLinhasTexto(const QByteArray &conteudo)
{
    QString texto = platform::fromUtf8OrCp1252(conteudo);
    // The byte order mark must go before the lines are used, because the header values are cut at
    // a fixed position and it would shift the first line by one character.
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    QStringList linhas = texto.split(QLatin1Char('\n'));
    for (QString &linha : linhas)
        if (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
    // A final line break leaves one empty piece after the split; only that one is dropped, so
    // blank lines elsewhere keep their place and the line numbers hold.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

// The line is taken apart, never executed as SQL. For "insert into TB_ALIQUOTAS_IBPT (CODIGO,
// ALIQNAC) values ('0101', 13.45);" it returns those two columns with a text and a Currency. Any
// departure from this form gives no result.
std::optional<LinhaAliquotaIBPT> InterpretaLinhaAliquotaIBPT(const QString &linha)
{
    // The values part is greedy and runs to the last closing parenthesis, so parentheses inside a
    // quoted description stay part of the value.
    static const QRegularExpression forma(
        QStringLiteral(
            "^\\s*insert\\s+into\\s+TB_ALIQUOTAS_IBPT\\s*\\(([^()']*)\\)\\s*values\\s*\\((.*)\\)\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = forma.match(linha);
    if (!m.hasMatch())
        return std::nullopt;
    LinhaAliquotaIBPT resultado;
    for (const QString &nome : m.captured(1).split(QLatin1Char(','))) {
        const QString coluna = nome.trimmed().toUpper();
        // An unknown column or one named twice rejects the whole line.
        if (!colunasAliquotas().contains(coluna) || resultado.colunas.contains(coluna))
            return std::nullopt;
        resultado.colunas << coluna;
    }
    // Columns and values are paired by position afterwards, so their counts must be equal.
    if (!interpretaValores(m.captured(2), resultado.valores) ||
        resultado.valores.size() != resultado.colunas.size())
        return std::nullopt;
    return resultado;
}

// Compares the loaded version with the expected one and, when they differ, reloads the table from
// the file of the issuer's state. A missing file only warns and lets the caller go on with the old
// rates, whereas an unknown state or a file of another version ends with the silent abort.
// Database errors and malformed lines are reported with a message and do not abort.
void AtualizaAliquotasIBPT()
{
    QString uf;
    {
        auto query = NovaQuery();
        if (AbreConsulta(*query, QStringLiteral("select UF from V_EMITENTE ")) && !query->eof())
            uf = query->field(QStringLiteral("UF")).asString().trimmed();
    }
    // Without the issuer's state neither the file name nor the stored version can be formed.
    if (uf.isEmpty())
        throw platform::dataset::Abort();

    platform::db::Connection &conexao = *ConexaoPrincipal;
    const QString esperada = LeParametro(conexao, QStringLiteral("VERSAO_ALIQUOTAS_IBPT_VIGENTE")).trimmed();
    const QString carregada = LeParametro(conexao, QStringLiteral("VERSAO_ALIQUOTAS_IBPT"));
    // The stored value is the two-letter state followed by the version, as written further down.
    // Comparing both parts means that a change of state also triggers a reload, even at the same
    // version.
    if (uf == carregada.left(2).trimmed() && carregada.mid(2).trimmed() == esperada)
        return;

    const QString caminho = ArquivoAliquotasIBPT(uf);
    QFile arquivo(caminho);
    if (!arquivo.exists() || !arquivo.open(QIODevice::ReadOnly)) {
        // Told once for that file and version (not at every start); told again when either changes.
        const QString aviso = QDir::toNativeSeparators(caminho) + QLatin1Char('|') + esperada;
        // The same path and expected version were already announced, so the old rates stay in use
        // without a message.
        if (LeParametro(conexao, QStringLiteral("AVISO_ARQUIVO_ALIQUOTAS_IBPT")) == aviso)
            return;
        MostraMensagem(
            kTextoDesatualizadas +
                QStringLiteral("Para atualizá-las são necessários os arquivos de alíquotas "
                               "disponibilizados pela Morvane Software e Sistemas, porém estes arquivos "
                               "não foram encontrados no diretório do sistema.\r\rArquivo necessário: ") +
                QDir::toNativeSeparators(caminho) + QStringLiteral("\r\r") +
                QStringLiteral("Entre em contato com o suporte técnico. Este aviso não será repetido até que "
                               "o arquivo seja instalado."),
            MessageKind::Warning);
        // Stored after the message was shown, with the same text that is compared above.
        GravaParametro(conexao, QStringLiteral("AVISO_ARQUIVO_ALIQUOTAS_IBPT"), aviso,
                       QStringLiteral("Arquivo de alíquotas do IBPT ausente já avisado"), 0, true);
        return;
    }
    const QStringList linhas = LeLinhasTexto(arquivo.readAll());
    arquivo.close();
    auto valorLinha = [&linhas](int i) {
        return i < linhas.size() ? linhas.at(i).mid(7).trimmed() : QString();
    };
    // Checked before the transaction starts, so a file of the wrong version leaves the present
    // table intact.
    if (valorLinha(0) != esperada) {
        MostraMensagem(kTextoDesatualizadas +
                           QStringLiteral("Para atualizá-las são necessários os arquivos de alíquotas "
                                          "disponibilizados pela Morvane Software e Sistemas em sua versão "
                                          "correta.\r\rVersão esperada: ") +
                           esperada + QStringLiteral("\r") + QStringLiteral("Versão encontrada: ") +
                           (linhas.isEmpty() ? QString() : linhas.first().trimmed()) +
                           QStringLiteral("\r\r") + QStringLiteral("Entre em contato com o suporte técnico."),
                       MessageKind::Error);
        throw platform::dataset::Abort();
    }
    MostraMensagem(
        kTextoDesatualizadas +
            QStringLiteral("Este procedimento irá atualizar as tabelas para a versão mais recente. "
                           "\r\rPor favor, aguarde o término deste procedimento para iniciar o uso do "
                           "sistema, evitando assim que este processo se repita posteriormente."),
        MessageKind::Information);

    bool sucesso = false;
    {
        // The inner block sets the life of the transaction: leaving it without a commit undoes the
        // delete, the parameters and the inserts made so far.
        platform::db::Transaction transacao(conexao);
        MostraAguardeTributos(true, QStringLiteral("Aguarde, atualizando tabelas de alíquotas..."));
        try {
            // The table is emptied by the next statement, so its sequence is set back as well.
            platform::db::Query(
                conexao, QStringLiteral("alter sequence GEN_TB_ALIQUOTAS_IBPT_ID restart with 0"), &transacao)
                .execute();
            platform::db::Query(conexao, QStringLiteral("delete from TB_ALIQUOTAS_IBPT"), &transacao)
                .execute();
            // Written in the same transaction as the rates; if a later line fails, the old version
            // remains stored and the update is tried again at the next call.
            gravaParametroTransacao(conexao, transacao, QStringLiteral("VERSAO_ALIQUOTAS_IBPT"),
                                    uf + esperada);
            gravaParametroTransacao(conexao, transacao, QStringLiteral("FONTE_ALIQUOTAS_IBPT"),
                                    valorLinha(1));
            gravaParametroTransacao(conexao, transacao, QStringLiteral("CHAVE_ALIQUOTAS_IBPT"),
                                    valorLinha(2));

            // One prepared insert per column list met in the file.
            std::map<QString, std::unique_ptr<platform::db::Query>> insercoes;
            bool linhasValidas = true;
            // The rates start after the three header lines. Blank lines are skipped, and the first
            // malformed one stops the load.
            for (int i = 3; i < linhas.size() && linhasValidas; ++i) {
                if (linhas.at(i).trimmed().isEmpty())
                    continue;
                const std::optional<LinhaAliquotaIBPT> linha = InterpretaLinhaAliquotaIBPT(linhas.at(i));
                if (!linha) {
                    linhasValidas = false;
                    break;
                }
                // The joined column names identify the statement: lines with the same columns in
                // the same order share one prepared insert, another order gets its own. The names
                // have passed the accepted list, so they can be put in the SQL text.
                const QString chave = linha->colunas.join(QLatin1Char(','));
                auto &insercao = insercoes[chave];
                if (!insercao) {
                    QStringList parametros;
                    // The markers are numbered by position: two columns give ":P0,:P1", and the
                    // values are bound below under the same numbers.
                    for (int c = 0; c < linha->colunas.size(); ++c)
                        parametros << QStringLiteral(":P%1").arg(c);
                    insercao = std::make_unique<platform::db::Query>(
                        conexao,
                        QStringLiteral("insert into TB_ALIQUOTAS_IBPT (") + chave +
                            QStringLiteral(") values (") + parametros.join(QLatin1Char(',')) +
                            QLatin1Char(')'),
                        &transacao);
                }
                for (int c = 0; c < linha->valores.size(); ++c) {
                    const QVariant &valor = linha->valores.at(c);
                    platform::db::Param &p = insercao->param(QStringLiteral("P%1").arg(c));
                    if (valor.isNull())
                        p.setNull();
                    else if (valor.userType() == qMetaTypeId<Currency>())
                        p.setCurrency(valor.value<Currency>());
                    else
                        p.setString(valor.toString());
                }
                insercao->execute();
            }
            if (linhasValidas) {
                // The prepared inserts belong to this transaction and are released before the
                // commit ends it.
                insercoes.clear();
                transacao.commit();
                sucesso = true;
            }
        } catch (const platform::db::DbError &erro) {
            // Only database errors are handled here. `sucesso` stays false, so the failure message
            // below follows this report.
            RelataErroBanco(QStringLiteral("AtualizaAliquotasIBPT"), erro, &conexao);
        }
        // Reached after a commit, a malformed line or a database error, so the waiting notice is
        // closed in each of these cases.
        MostraAguardeTributos(false);
    } // not committed: rolled back here
    // Shown after the block has closed, so no transaction stays open while the user reads the
    // message.
    if (sucesso)
        MostraMensagem(QStringLiteral("Tabelas de alíquotas atualizadas."), MessageKind::Information);
    else
        MostraMensagem(QStringLiteral("Problema ao atualizar as tabelas de alíquotas."), MessageKind::Error);
}

} // namespace tavil::shared

#include "shared/routines/taxes/ibpt.h"

#include <array>
#include <map>
#include <memory>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include "platform/core/cp1252.h"
#include "platform/core/program_folder.h"
#include "platform/dataset/dataset_error.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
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
    static const QRegularExpression numero(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    int i = 0;
    const int n = int(texto.size());
    auto pulaBrancos = [&] {
        while (i < n && texto.at(i).isSpace())
            ++i;
    };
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
            if (!fechado)
                return false;
            valores << valor;
        } else {
            const int inicio = i;
            while (i < n && texto.at(i) != QLatin1Char(',') && !texto.at(i).isSpace())
                ++i;
            const QString token = texto.mid(inicio, i - inicio);
            if (token.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0) {
                valores << QVariant();
            } else if (numero.match(token).hasMatch()) {
                Currency valor;
                if (!Currency::tryParse(token, &valor))
                    return false;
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
    query.execute();
}

const QString kTextoDesatualizadas = QStringLiteral(
    "As alíquotas para calcular os impostos e apresentar o valor aproximado em notas fiscais e "
    "cupons estão desatualizadas. ");

} // namespace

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

std::array<Currency, 4> AliquotasTributosIBPT(int idIdentificador, int idNatOpe,
                                              platform::db::Connection *conexao,
                                              platform::db::Transaction *transacao)
{
    const std::array<Currency, 4> nenhuma{};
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
        if (lida && !natureza->eof() &&
            natureza->field(QStringLiteral("GRAVA_TOT_TRIBUTOS")).asString() == QLatin1String("N"))
            return nenhuma;
    }

    auto produto = consulta(conexao, transacao);
    if (!AbreConsulta(
            *produto,
            QStringLiteral("select TES.ID_TIPOITEM, TEP.COD_NCM, TEP.EXTIPI, TEP.CST, TSE.COD_NBS "
                           "from TB_ESTOQUE TES "
                           "join TB_EST_IDENTIFICADOR TEI on TEI.ID_ESTOQUE = TES.ID_ESTOQUE "
                           "and TEI.ID_IDENTIFICADOR = :ID_IDENTIFICADOR "
                           "left join TB_EST_PRODUTO TEP on TEP.ID_IDENTIFICADOR = TEI.ID_IDENTIFICADOR "
                           "left join TB_EST_SERVICO TSE on TSE.ID_IDENTIFICADOR = TEI.ID_IDENTIFICADOR "
                           "where TES.STATUS = 'A'"),
            true,
            [idIdentificador](platform::db::Query &q) {
                q.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(idIdentificador);
            }) ||
        produto->eof())
        return nenhuma;

    const bool servico = produto->field(QStringLiteral("ID_TIPOITEM")).asInteger() == 9;
    const QString codigo =
        produto->field(servico ? QStringLiteral("COD_NBS") : QStringLiteral("COD_NCM")).asString().trimmed();
    if (codigo.isEmpty())
        return nenhuma;
    const QString ex = produto->field(QStringLiteral("EXTIPI")).asString().trimmed();
    const QString cst = produto->field(QStringLiteral("CST")).asString().trimmed();

    auto aliquota = consulta(conexao, transacao);
    auto le = [&](const QString &procurado) {
        QString sql =
            QStringLiteral("select first 1 TAI.* from TB_ALIQUOTAS_IBPT TAI where TAI.CODIGO = :CODIGO and ");
        sql += ex.isEmpty() ? QStringLiteral("TAI.EX is null") : QStringLiteral("TAI.EX = :EX");
        if (servico)
            sql += QStringLiteral(" and TAI.TABELA in (1, 2)");
        return AbreConsulta(*aliquota, sql, true,
                            [&](platform::db::Query &q) {
                                q.param(QStringLiteral("CODIGO")).setString(procurado);
                                if (!ex.isEmpty())
                                    q.param(QStringLiteral("EX")).setString(ex);
                            }) &&
               !aliquota->eof();
    };
    bool achou = le(codigo);
    if (!achou && servico)
        achou = le(CodigoServicoNormalizado(codigo));
    if (!achou)
        return nenhuma;

    const bool importado = !cst.isEmpty() && !QStringLiteral("03458").contains(cst.at(0));
    std::array<Currency, 4> aliquotas;
    aliquotas[kTributoTotal] =
        aliquota->field(importado ? QStringLiteral("ALIQIMP") : QStringLiteral("ALIQNAC")).asCurrency();
    aliquotas[kTributoFederal] =
        aliquota->field(importado ? QStringLiteral("ALIQIMP_IBPT") : QStringLiteral("ALIQNAC_IBPT"))
            .asCurrency();
    aliquotas[kTributoEstadual] = aliquota->field(QStringLiteral("ALIQEST_IBPT")).asCurrency();
    aliquotas[kTributoMunicipal] = aliquota->field(QStringLiteral("ALIQMUN_IBPT")).asCurrency();
    return aliquotas;
}

Currency ValorTributosIBPT(int idIdentificador, int idNatOpe, int tipo, Currency valor,
                           platform::db::Connection *conexao, platform::db::Transaction *transacao)
{
    if (tipo < kTributoTotal || tipo > kTributoMunicipal)
        return Currency();
    const Currency taxa =
        AliquotasTributosIBPT(idIdentificador, idNatOpe, conexao, transacao)[std::size_t(tipo)];
    return valor.multiplied(taxa).divided(Currency(100));
}

QString ArquivoAliquotasIBPT(const QString &uf)
{
    return QDir(platform::programFolder())
        .filePath(QStringLiteral("aliquotas/aliquotas_") + uf + QStringLiteral(".txt"));
}

QStringList LeLinhasTexto(const QByteArray &conteudo)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(conteudo);
    if (utf8.hasError())
        texto = platform::fromCp1252(conteudo);
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    QStringList linhas = texto.split(QLatin1Char('\n'));
    for (QString &linha : linhas)
        if (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

std::optional<LinhaAliquotaIBPT> InterpretaLinhaAliquotaIBPT(const QString &linha)
{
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
        if (!colunasAliquotas().contains(coluna) || resultado.colunas.contains(coluna))
            return std::nullopt;
        resultado.colunas << coluna;
    }
    if (!interpretaValores(m.captured(2), resultado.valores) ||
        resultado.valores.size() != resultado.colunas.size())
        return std::nullopt;
    return resultado;
}

void AtualizaAliquotasIBPT()
{
    QString uf;
    {
        auto query = NovaQuery();
        if (AbreConsulta(*query, QStringLiteral("select UF from V_EMITENTE ")) && !query->eof())
            uf = query->field(QStringLiteral("UF")).asString().trimmed();
    }
    if (uf.isEmpty())
        throw platform::dataset::Abort();

    platform::db::Connection &conexao = *ConexaoPrincipal;
    const QString esperada = LeParametro(conexao, QStringLiteral("VERSAO_ALIQUOTAS_IBPT_VIGENTE")).trimmed();
    const QString carregada = LeParametro(conexao, QStringLiteral("VERSAO_ALIQUOTAS_IBPT"));
    if (uf == carregada.left(2).trimmed() && carregada.mid(2).trimmed() == esperada)
        return;

    const QString caminho = ArquivoAliquotasIBPT(uf);
    QFile arquivo(caminho);
    if (!arquivo.exists() || !arquivo.open(QIODevice::ReadOnly)) {
        // Told once for that file and version (not at every start); told again when either changes.
        const QString aviso = QDir::toNativeSeparators(caminho) + QLatin1Char('|') + esperada;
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
        GravaParametro(conexao, QStringLiteral("AVISO_ARQUIVO_ALIQUOTAS_IBPT"), aviso,
                       QStringLiteral("Arquivo de alíquotas do IBPT ausente já avisado"), 0, true);
        return;
    }
    const QStringList linhas = LeLinhasTexto(arquivo.readAll());
    arquivo.close();
    auto valorLinha = [&linhas](int i) {
        return i < linhas.size() ? linhas.at(i).mid(7).trimmed() : QString();
    };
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
        platform::db::Transaction transacao(conexao);
        MostraAguardeTributos(true, QStringLiteral("Aguarde, atualizando tabelas de alíquotas..."));
        try {
            platform::db::Query(
                conexao, QStringLiteral("alter sequence GEN_TB_ALIQUOTAS_IBPT_ID restart with 0"), &transacao)
                .execute();
            platform::db::Query(conexao, QStringLiteral("delete from TB_ALIQUOTAS_IBPT"), &transacao)
                .execute();
            gravaParametroTransacao(conexao, transacao, QStringLiteral("VERSAO_ALIQUOTAS_IBPT"),
                                    uf + esperada);
            gravaParametroTransacao(conexao, transacao, QStringLiteral("FONTE_ALIQUOTAS_IBPT"),
                                    valorLinha(1));
            gravaParametroTransacao(conexao, transacao, QStringLiteral("CHAVE_ALIQUOTAS_IBPT"),
                                    valorLinha(2));

            // One prepared insert per column list met in the file.
            std::map<QString, std::unique_ptr<platform::db::Query>> insercoes;
            bool linhasValidas = true;
            for (int i = 3; i < linhas.size() && linhasValidas; ++i) {
                if (linhas.at(i).trimmed().isEmpty())
                    continue;
                const std::optional<LinhaAliquotaIBPT> linha = InterpretaLinhaAliquotaIBPT(linhas.at(i));
                if (!linha) {
                    linhasValidas = false;
                    break;
                }
                const QString chave = linha->colunas.join(QLatin1Char(','));
                auto &insercao = insercoes[chave];
                if (!insercao) {
                    QStringList parametros;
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
                insercoes.clear();
                transacao.commit();
                sucesso = true;
            }
        } catch (const platform::db::DbError &erro) {
            RelataErroBanco(QStringLiteral("AtualizaAliquotasIBPT"), erro, &conexao);
        }
        MostraAguardeTributos(false);
    } // not committed: rolled back here
    if (sucesso)
        MostraMensagem(QStringLiteral("Tabelas de alíquotas atualizadas."), MessageKind::Information);
    else
        MostraMensagem(QStringLiteral("Problema ao atualizar as tabelas de alíquotas."), MessageKind::Error);
}

} // namespace tavil::shared

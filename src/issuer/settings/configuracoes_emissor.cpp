/*
 * Moves the issuer's settings between the parameter table and one structure, with the checks that
 * belong between reading and saving. Reading first creates the missing keys, then converts each
 * stored text into a typed value within its range; saving converts back and writes everything in
 * one transaction. Validation and saving share the same normalizers, so validation must come
 * first: saving does not refuse a bad text, it stores it as typed. Two lookups by state complete
 * the file.
 */
#include "issuer/settings/configuracoes_emissor.h"

#include <algorithm>

#include <QDate>
#include <QSet>
#include <QTime>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/parameters/nfe_parameters.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_checks.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::issuer {

using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionOptions;

namespace {

// The stored value of a key inside `t`: the shared row first; nullopt when the key has no row.
std::optional<QString> leChave(Connection &conexao, Transaction &t, const QString &chave)
{
    // A key may have several rows, one per ID_FUNCIONARIO, and the lowest is taken. A missing row
    // gives nullopt while an empty CONTEUDO gives an empty text; the seeding in LerConfiguracao
    // depends on that difference.
    Query q(conexao,
            QStringLiteral("select first 1 CONTEUDO from TB_PARAMETRO where INFORMACAO = :INFORMACAO "
                           "order by ID_FUNCIONARIO"),
            &t);
    q.param(QStringLiteral("INFORMACAO")).setString(chave);
    q.open();
    if (q.eof())
        return std::nullopt;
    return q.field(0).asString();
}

// Text that is not wholly a number, or that overflows int, gives the default: with default 1, " 2
// " gives 2, while "2x" and "" give 1. The range is left to the caller.
int inteiro(const QString &valor, int padrao)
{
    bool ok = false;
    const int n = valor.trimmed().toInt(&ok);
    return ok ? n : padrao;
}

// Every row of the key gets the value; a key without a row gets the shared row.
void gravaChave(Connection &conexao, Transaction &t, const QString &chave, const QString &valor)
{
    shared::GravaParametroTodasLinhas(conexao, t, chave, valor);
}

QString flag(bool v, const char *sim, const char *nao)
{
    return QString::fromLatin1(v ? sim : nao);
}

} // namespace

// Reading also writes, hence the read-write transaction. `falhou` may be null and reports only a
// failure to create the missing keys; a database error in the reads further down is not caught
// here and reaches the caller.
TConfiguracaoEmissorNFe LerConfiguracao(Connection &conexao, bool *falhou)
{
    TConfiguracaoEmissorNFe c;
    if (falhou)
        *falhou = false;
    Transaction t(conexao, TransactionOptions::readWrite());
    try {
        for (const auto &d : shared::TNFE::chavesConfiguracaoEmissor()) {
            const QString chave = QString::fromUtf8(d.informacao);
            // Only a key without any row is created. One stored empty on purpose keeps its empty
            // value, unlike in GravaParametrosIniciais.
            if (!leChave(conexao, t, chave))
                shared::GravaParametroTransacao(conexao, t, chave, QString::fromUtf8(d.padrao),
                                                QString::fromUtf8(d.descricao), 0);
        }
    } catch (const platform::db::DbError &) {
        // The rollback discards the keys created before the error, and the restart lets the reads
        // below use the same transaction. The settings are still returned, with the missing keys
        // read as empty.
        t.rollback();
        t.start();
        if (falhou)
            *falhou = true;
    }
    // A missing key reads as an empty text, so each conversion below must give a usable value for
    // "".
    auto le = [&](const char *chave) {
        return leChave(conexao, t, QString::fromUtf8(chave)).value_or(QString());
    };
    c.emissao = le("NFE-EMISSAO").trimmed();
    if (c.emissao.isEmpty())
        c.emissao = QStringLiteral("1");
    c.dataContingencia = le("NFE-D_CONTINGENCIA");
    c.horaContingencia = le("NFE-H_CONTINGENCIA");
    c.justificativaContingencia = le("NFE-JUST_CONTINGENCIA");
    const QString ambiente = le("NFE-AMBIENTE").trimmed();
    // Any value other than "1" or "2" becomes "0", which AmbienteConfigurado takes as not
    // configured.
    c.ambiente =
        ambiente == QLatin1String("1") || ambiente == QLatin1String("2") ? ambiente : QStringLiteral("0");
    c.numeroSerie = le("NFE-NUMSERIE");
    c.mensagem1 = le("NFE-MENSAGEM1");
    c.mensagem2 = le("NFE-MENSAGEM2");
    c.mensagem3 = le("NFE-MENSAGEM3");
    c.logoRetangular = le("NFE-LOGO").trimmed() == QLatin1String("1");
    // The order decides the layout: NFE-DANFE gives portrait or landscape, then each simplified
    // flag overrides it, and the label flag wins when both are set. The "3" that
    // GravarConfiguracao stores for both simplified layouts would read as landscape without these
    // flags.
    c.posicao =
        le("NFE-DANFE").trimmed() == QLatin1String("1") ? TPosicaoDanfe::Retrato : TPosicaoDanfe::Paisagem;
    if (shared::TextoVerdadeiro(le("NFE-DANFESIMPLIFICADA")))
        c.posicao = TPosicaoDanfe::Simplificada;
    if (shared::TextoVerdadeiro(le("NFE-DANFESIMPLIFICADA-ETIQUETA")))
        c.posicao = TPosicaoDanfe::SimplificadaEtiqueta;
    c.danfeTipo2 = shared::TextoVerdadeiro(le("NFE-DANFEFSC"));
    // The default covers unreadable text and the clamp covers numbers out of range: "" gives 1,
    // "150" gives 99 and "-3" gives 0.
    c.margemEsquerda = std::clamp(inteiro(le("NFE-DANFEMARGESQ"), 1), 0, 99);
    c.impressora = le("NFE-IMPRESSORA");
    // The lower limit is 1 here, so a stored "0" still prints one copy.
    c.vias = std::clamp(inteiro(le("NFE-VIAS_IMPRESSAO"), 1), 1, 99);
    c.listrado = le("NFE-LISTRADO").trimmed() == QLatin1String("1");
    c.infoRodape = le("NFE_DANFE_INFO_RODAPE").trimmed() == QLatin1String("1");
    c.copiaEmail = le("NFE-CC_EMAIL");
    c.cnpjContador = le("NFE-CNPJCONTADOR");
    c.rateioIcms = le("NFE-RATEIOICMS").trimmed();
    if (c.rateioIcms.isEmpty())
        c.rateioIcms = QStringLiteral("0X100");
    // Seconds, with 2 for an unreadable text; "500" is cut to 300.
    c.intervaloManifesto = std::clamp(inteiro(le("NFE-SLEEP_MDE_DOWNLOAD"), 2), 0, 300);
    c.pastaXML = le("CAMINHO_XML");
    c.configuracaoAvancada = le("NFE-CONF_AVANCADA").trimmed() == QLatin1String("1");
    c.repositorioArquivo = le("NFE-CERT-REPOSITORIO").trimmed() == QLatin1String("1");
    c.caminhoCertificado = le("NFE-CERT-CAMINHO");
    // Makes the keys created above permanent; the reads alone would not need it.
    t.commit();
    return c;
}

// An empty text is a valid answer and comes back as an engaged optional holding an empty string;
// nullopt means refused, so callers must test the optional and not the string. Separators are
// ignored but all eight digits are needed: "05032024" gives "05/03/2024", while "5/3/2024" has
// only six digits and is refused.
std::optional<QString> NormalizaDataContingencia(const QString &texto)
{
    const QString digitos = shared::ApenasNumeros(texto);
    // Emptiness is tested on the typed text, not on the digits, so that "abc" is refused instead
    // of passing as no date.
    if (texto.trimmed().isEmpty())
        return QString();
    if (digitos.size() != 8)
        return std::nullopt;
    const QDate d = QDate::fromString(digitos, QStringLiteral("ddMMyyyy"));
    // Eight digits may still name no real day: "31022024" is refused here.
    if (!d.isValid())
        return std::nullopt;
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Follows the same contract as the date, with six digits: "083000" gives "08:30:00", "08:30" is
// refused for lack of seconds, and "246000" is refused as no valid time.
std::optional<QString> NormalizaHoraContingencia(const QString &texto)
{
    const QString digitos = shared::ApenasNumeros(texto);
    if (texto.trimmed().isEmpty())
        return QString();
    if (digitos.size() != 6)
        return std::nullopt;
    const QTime h = QTime::fromString(digitos, QStringLiteral("HHmmss"));
    if (!h.isValid())
        return std::nullopt;
    return h.toString(QStringLiteral("HH:mm:ss"));
}

std::optional<QString> NormalizaCnpjContador(const QString &texto)
{
    const QString digitos = shared::ApenasNumeros(texto);
    // Here the digits decide, so punctuation left without numbers counts as an empty field, unlike
    // in the date and time.
    if (digitos.isEmpty())
        return QString();
    if (!shared::ValidaCnpjCpf(digitos))
        return std::nullopt;
    return shared::MascaraCnpjCpf(digitos);
}

bool DanfeUsaImpressora(const TConfiguracaoEmissorNFe &c)
{
    return c.danfeTipo2 || c.posicao == TPosicaoDanfe::Simplificada ||
           c.posicao == TPosicaoDanfe::SimplificadaEtiqueta;
}

// Returns the first refusal only, with the field it concerns, and changes nothing. The order of
// the tests is therefore the order in which the user meets the messages.
std::optional<TRecusaConfiguracao> ValidaConfiguracao(Connection &conexao, const TConfiguracaoEmissorNFe &c)
{
    // The certificate path comes from the database, not from `c.caminhoCertificado`, so a path
    // changed only in the structure does not count. Either a serial number or a stored path is
    // enough.
    if (c.numeroSerie.trimmed().isEmpty() &&
        shared::LeParametro(conexao, QStringLiteral("NFE-CERT-CAMINHO"), 0, true).trimmed().isEmpty())
        return TRecusaConfiguracao{QStringLiteral("Número de série do certificado digital não informado."),
                                   TCampoConfiguracao::NumeroSerie};
    if (DanfeUsaImpressora(c) && c.impressora.trimmed().isEmpty())
        return TRecusaConfiguracao{QStringLiteral("Informe a impressora padrão para impressão do DANFE."),
                                   TCampoConfiguracao::Impressora};
    if (!NormalizaCnpjContador(c.cnpjContador))
        return TRecusaConfiguracao{QStringLiteral("CNPJ/CPF incorreto."), TCampoConfiguracao::CnpjContador};
    if (!NormalizaDataContingencia(c.dataContingencia))
        return TRecusaConfiguracao{
            QStringLiteral("Data de entrada em contingência inválida: informe dia, mês e "
                           "ano (dd/mm/aaaa)."),
            TCampoConfiguracao::DataContingencia};
    if (!NormalizaHoraContingencia(c.horaContingencia))
        return TRecusaConfiguracao{QStringLiteral("Hora de entrada em contingência inválida: informe hora, "
                                                  "minuto e segundo (hh:mm:ss)."),
                                   TCampoConfiguracao::HoraContingencia};
    return std::nullopt;
}

// Answers false on a database error without saying which key failed. The commit comes after the
// last key, so a failure midway does not leave half of the settings committed.
bool GravarConfiguracao(Connection &conexao, const TConfiguracaoEmissorNFe &c)
{
    // For text the normalizer refuses, value_or keeps what was typed; an empty text stays empty,
    // because its optional is engaged.
    const QString data = NormalizaDataContingencia(c.dataContingencia).value_or(c.dataContingencia);
    const QString hora = NormalizaHoraContingencia(c.horaContingencia).value_or(c.horaContingencia);
    const QString contador = NormalizaCnpjContador(c.cnpjContador).value_or(c.cnpjContador);
    const bool simplificada = c.posicao == TPosicaoDanfe::Simplificada;
    const bool etiqueta = c.posicao == TPosicaoDanfe::SimplificadaEtiqueta;
    QString danfe = QStringLiteral("1");
    if (c.posicao == TPosicaoDanfe::Paisagem)
        danfe = QStringLiteral("2");
    else if (simplificada || etiqueta)
        danfe = QStringLiteral("3");
    try {
        Transaction t(conexao, TransactionOptions::readWrite());
        gravaChave(conexao, t, QStringLiteral("NFE-D_CONTINGENCIA"), data);
        gravaChave(conexao, t, QStringLiteral("NFE-H_CONTINGENCIA"), hora);
        gravaChave(conexao, t, QStringLiteral("NFE-JUST_CONTINGENCIA"), c.justificativaContingencia);
        gravaChave(conexao, t, QStringLiteral("NFE-NUMSERIE"), c.numeroSerie.trimmed());
        gravaChave(conexao, t, QStringLiteral("NFE-MENSAGEM1"), c.mensagem1);
        gravaChave(conexao, t, QStringLiteral("NFE-MENSAGEM2"), c.mensagem2);
        gravaChave(conexao, t, QStringLiteral("NFE-MENSAGEM3"), c.mensagem3);
        gravaChave(conexao, t, QStringLiteral("NFE-CC_EMAIL"), c.copiaEmail);
        gravaChave(conexao, t, QStringLiteral("NFE-CNPJCONTADOR"), contador);
        gravaChave(conexao, t, QStringLiteral("NFE-IMPRESSORA"), c.impressora);
        gravaChave(conexao, t, QStringLiteral("NFE-LOGO"), flag(c.logoRetangular, "1", "2"));
        gravaChave(conexao, t, QStringLiteral("NFE-DANFE"), danfe);
        // Both simplified flags are written at every save, also as "0". A flag left set from an
        // earlier choice would override portrait or landscape at the next reading.
        shared::GravaParametroTransacao(conexao, t, QStringLiteral("NFE-DANFESIMPLIFICADA-ETIQUETA"),
                                        flag(etiqueta, "1", "0"),
                                        QStringLiteral("Imprimir DANFE Simplificado modelo etiqueta"), 0);
        gravaChave(conexao, t, QStringLiteral("NFE-LISTRADO"), flag(c.listrado, "1", "0"));
        gravaChave(conexao, t, QStringLiteral("NFE-AMBIENTE"), c.ambiente);
        // The layout version is fixed here and does not come from `c`, so each save replaces
        // whatever was stored.
        gravaChave(conexao, t, QStringLiteral("NFE-VERSAO"), QStringLiteral("4.00"));
        gravaChave(conexao, t, QStringLiteral("NFE-EMISSAO"), c.emissao);
        gravaChave(conexao, t, QStringLiteral("NFE-RATEIOICMS"), c.rateioIcms);
        // A count of zero or less is not written and the stored one stays.
        if (c.vias > 0)
            gravaChave(conexao, t, QStringLiteral("NFE-VIAS_IMPRESSAO"), QString::number(c.vias));
        gravaChave(conexao, t, QStringLiteral("NFE_DANFE_INFO_RODAPE"), flag(c.infoRodape, "1", "0"));
        if (c.intervaloManifesto > 0)
            shared::GravaParametroTransacao(
                conexao, t, QStringLiteral("NFE-SLEEP_MDE_DOWNLOAD"), QString::number(c.intervaloManifesto),
                QStringLiteral("Sleep (segundos) entre o manifesto da NFe e downloado do XML"), 0);
        shared::GravaParametroTransacao(conexao, t, QStringLiteral("CAMINHO_XML"), c.pastaXML, {}, 0);
        // These flags use "-1" and are read back through TextoVerdadeiro. Keys such as
        // NFE-LISTRADO are compared with "1" exactly, so "-1" there would read as off.
        gravaChave(conexao, t, QStringLiteral("NFE-DANFESIMPLIFICADA"), flag(simplificada, "-1", "0"));
        gravaChave(conexao, t, QStringLiteral("NFE-DANFEFSC"), flag(c.danfeTipo2, "-1", "0"));
        gravaChave(conexao, t, QStringLiteral("NFE-DANFEMARGESQ"), QString::number(c.margemEsquerda));
        shared::GravaParametroTransacao(conexao, t, QStringLiteral("NFE-CONF_AVANCADA"),
                                        flag(c.configuracaoAvancada, "1", "0"), {}, 0);
        t.commit();
        return true;
    } catch (const platform::db::DbError &) {
        return false;
    }
}

// Case and outer spaces do not matter, so " sp " matches; an empty or unknown code answers false.
// No state is in both this list and that of UfPermiteSVCRS, so moving one means removing it from
// the other, or both would answer true.
bool UfPermiteSVCAN(const QString &uf)
{
    static const QSet<QString> ufs = {"AC", "AL", "AP", "MG", "PB", "RJ", "RS",
                                      "RO", "RR", "SC", "SE", "SP", "TO", "DF"};
    return ufs.contains(uf.trimmed().toUpper());
}

bool UfPermiteSVCRS(const QString &uf)
{
    static const QSet<QString> ufs = {"AM", "BA", "CE", "ES", "GO", "MA", "MT",
                                      "MS", "PA", "PE", "PI", "PR", "RN"};
    return ufs.contains(uf.trimmed().toUpper());
}

} // namespace tavil::issuer

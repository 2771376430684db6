#include "pos/station/cfe_funcoes.h"

#include "platform/core/field_type.h"
#include "platform/db/query.h"
#include "pos/station/cfe_dados.h"
#include "pos/station/emitente.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::pos {

namespace db = platform::db;

EConfiguracaoCFe::EConfiguracaoCFe(const QString &mensagem)
    : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
{
}

const QString TCFeFuncoes::MensagemConfiguracaoNFCe = QStringLiteral(
    "As configurações para emissão da NFC-e não estão definidas.\r\rPara emitir uma NFC-e é necessário "
    "configurar o ambiente (homologação ou produção), série para ambiente de produção e informar o "
    "certificado digital.");

const QString TCFeFuncoes::MensagemConfiguracaoCFe = QStringLiteral(
    "As configurações para emissão de CF-e SAT não estão definidas.\r\rPara emitir um CF-e SAT é necessário "
    "configurar o código de ativação do equipamento e informar a assinatura fornecida pela Morvane Software "
    "e Sistemas para este sistema.\r\rCaso o equipamento SAT esteja conectado em outro computador (servidor) "
    "é necessário configurar a conexão (IP e Porta).");

namespace {

// The series as typed in the parameter, however long (a text longer than the column is simply no series).
bool existeSerieNFCe(db::Connection &conexao, const QString &serie)
{
    // The series' numbering rows, not the sales'.
    db::Transaction t(conexao, db::TransactionOptions::readOnlyCommitted());
    db::Query q(
        conexao,
        QStringLiteral("select first 1 NF_SERIE from TB_NFVENDA_GEN_ID "
                       "where NF_SERIE = cast(:NF_SERIE as varchar(4000)) and NF_MODELO = :NF_MODELO"),
        &t);
    q.param(QStringLiteral("NF_SERIE")).setString(serie);
    q.param(QStringLiteral("NF_MODELO")).setString(QStringLiteral("65"));
    q.open();
    return !q.eof();
}

bool nfceConfigurada(db::Connection &conexao)
{
    const auto parametro = [&conexao](const QString &chave) { return shared::LeParametro(conexao, chave); };
    const QString ambiente = parametro(QStringLiteral("NFCE_AMBIENTE"));
    if (ambiente != QLatin1String("1") && ambiente != QLatin1String("2"))
        return false;
    if (ambiente == QLatin1String("1")) {
        const QString serie = parametro(QStringLiteral("NFCE_SERIE_PRODUCAO")).trimmed();
        if (serie.isEmpty() || !existeSerieNFCe(conexao, serie))
            return false;
    }
    const QString repositorio = parametro(QStringLiteral("NFCE-CERT-REPOSITORIO"));
    if (repositorio == QLatin1String("0") &&
        parametro(QStringLiteral("NUMCERTIFICADO") + shared::SomenteNumeros(TEmitente::CNPJ)).isEmpty())
        return false;
    if (repositorio == QLatin1String("1") && parametro(QStringLiteral("NFCE-CERT-CAMINHO")).isEmpty())
        return false;
    return true;
}

QString assinaturaSAT(db::Connection &conexao)
{
    db::Transaction t(conexao, db::TransactionOptions::readOnlyCommitted());
    db::Query q(conexao, QStringLiteral("select SIGNACSAT from RDB$SUP"), &t);
    q.open();
    return q.eof() ? QString() : q.field(0).asString();
}

bool satConfigurado(db::Connection &conexao)
{
    if (TCFeDados::bSatLocal) {
        const QString codigo =
            shared::LeParametroIni(TCFeDados::sArquivoIni, QStringLiteral("SAT"),
                                   QStringLiteral("CODIGOATIVACAO"), platform::ftString, QString())
                .toString();
        return !codigo.trimmed().isEmpty() && !assinaturaSAT(conexao).trimmed().isEmpty();
    }
    return !TCFeDados::sSatServidorIP.trimmed().isEmpty() &&
           !TCFeDados::sSatServidorPorta.trimmed().isEmpty();
}

} // namespace

bool TCFeFuncoes::VerificaConfigCFe(db::Connection *Connection)
{
    db::Connection &conexao = shared::ConexaoOuPrincipal(Connection);
    if (TCFeDados::sTipoCFe != QLatin1String("SAT")) {
        if (!nfceConfigurada(conexao))
            throw EConfiguracaoCFe(MensagemConfiguracaoNFCe);
        return true;
    }
    if (!satConfigurado(conexao))
        throw EConfiguracaoCFe(MensagemConfiguracaoCFe);
    return true;
}

} // namespace tavil::pos

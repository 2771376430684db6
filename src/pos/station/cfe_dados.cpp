#include "pos/station/cfe_dados.h"

#include "platform/core/field_type.h"
#include "pos/station/emitente.h"
#include "pos/station/station_files.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::pos {

namespace {

const QString kNFCe = QStringLiteral("NFCE");

QString leTexto(const QString &arquivo, const QString &secao, const QString &chave, const QString &padrao)
{
    return shared::LeParametroIni(arquivo, secao, chave, platform::ftString, padrao).toString();
}

} // namespace

void TCFeDados::Carregar(bool bMEI, const QString &tipoDispositivo, platform::db::Connection *pConnection)
{
    Q_UNUSED(bMEI);
    platform::db::Connection &conexao = shared::ConexaoOuPrincipal(pConnection);
    sTipoDispositivo = tipoDispositivo;
    sSatLayout.clear();
    sArquivoIni = ArquivoIniEstacao();
    sArquivoIniEmpresa = ArquivoIniEmpresaEmUso(TEmitente::CNPJ);
    sNumCertificado = shared::LeParametro(conexao, QStringLiteral("NUMCERTIFICADO") +
                                                       shared::SomenteNumeros(TEmitente::CNPJ));

    const QString uf = TEmitente::UF.trimmed();
    if (uf != QLatin1String("SP") && uf != QLatin1String("CE")) {
        sTipoCFe = kNFCe;
        return;
    }
    const QString caixa = QStringLiteral("CAIXA");
    const QString tipoCFe = QStringLiteral("TIPOCFE");
    sTipoCFe = leTexto(sArquivoIniEmpresa, caixa, tipoCFe, QString()).trimmed();
    if (sTipoCFe.isEmpty()) {
        sTipoCFe = kNFCe;
        try {
            shared::GravaParametroIni(sArquivoIniEmpresa, caixa, tipoCFe, platform::ftString, kNFCe);
        } catch (const shared::IniWriteError &) {
            // Already told ("Não foi possível gravar o parâmetro"); the station goes on with NFC-e.
        }
    }
    sSatLayout =
        leTexto(sArquivoIniEmpresa, QStringLiteral("SAT"), QStringLiteral("LAYOUT"), QStringLiteral("0,07"));
}

void TCFeDados::Limpar()
{
    sTipoDispositivo.clear();
    sArquivoIni.clear();
    sArquivoIniEmpresa.clear();
    sNumCertificado.clear();
    sTipoCFe.clear();
    bSatLocal = false;
    sSatServidorIP.clear();
    sSatServidorPorta.clear();
    sSatLayout.clear();
}

} // namespace tavil::pos

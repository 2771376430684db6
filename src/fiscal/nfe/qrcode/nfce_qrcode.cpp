/*
 * Builds the text encoded in an NFC-e QR code from the document's values, and picks the QR-code
 * version that suits a layout. The parameters are first joined in the form of the chosen version,
 * then a SHA-1 hash is taken over them plus the token and the CSC, and finally address,
 * parameters, token and hash are put together. The CSC itself enters only the hash, not the
 * returned text.
 */
#include "fiscal/nfe/qrcode/nfce_qrcode.h"

#include <QCryptographicHash>

#include "fiscal/dfe/formato_campo.h"
#include "fiscal/dfe/fsc_exception.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

namespace {

QString valor2(platform::Currency v)
{
    // As the document's own totals are written (half away from zero on the decimal value).
    return FormataDecimal(QVariant::fromValue(v), 2, QLatin1Char('.'), false);
}

} // namespace

TfscVersaoQrCode AjustarVersaoQRCode(TfscVersaoQrCode configurada, double versaoXML)
{
    // The layout is tested before the configured version, so a configured veqr200 with layout 3.10
    // still gives veqr000.
    if (versaoXML < 4.0)
        return TfscVersaoQrCode::veqr000;
    if (configurada == TfscVersaoQrCode::veqr000 || configurada == TfscVersaoQrCode::veqr100)
        return TfscVersaoQrCode::veqr100;
    return configurada;
}

QString MontaURLQRCode(const TParametrosQRCode &p, int cUF, TfscTipoAmbiente tpAmb, const QString &chaveNFe,
                       const QString &destinatario, platform::TDateTime dhEmi, platform::Currency vNF,
                       platform::Currency vICMS, const QString &digestValue)
{
    const bool v2 = p.Versao == TfscVersaoQrCode::veqr200;
    const QString chave = shared::ApenasNumeros(chaveNFe);
    const QString dest = destinatario.trimmed();
    const QString csc = p.CSC.trimmed();
    bool ok = false;
    const int id = p.IdCSC.trimmed().toInt(&ok);
    if (csc.isEmpty() || !ok || id <= 0)
        throw EFscException(
            QStringLiteral("Informe o CSC e o seu identificador (IdCSC) para gerar o QR Code da NFC-e."));
    // Both forms start from the parsed number: "000001" stays "000001" in the parameter list and
    // becomes "1" in version 2.
    const QString token = v2 ? QString::number(id) : QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0'));
    const bool minusculo = cUF == 35 || cUF == 41 || cUF == 50;
    auto hex = [minusculo](const QString &texto) {
        const QByteArray h = texto.toUtf8().toHex();
        return minusculo ? QString::fromLatin1(h) : QString::fromLatin1(h).toUpper();
    };
    const QString ambiente =
        tpAmb == TfscTipoAmbiente::taHomologacao ? QStringLiteral("2") : QStringLiteral("1");

    QString parametros;
    if (!v2) {
        parametros = QStringLiteral("chNFe=") + chave + QStringLiteral("&nVersao=100&tpAmb=") + ambiente;
        if (!dest.isEmpty())
            parametros += QStringLiteral("&cDest=") + dest;
        parametros += QStringLiteral("&dhEmi=") + hex(DataHoraComFuso(dhEmi, p.Fuso)) +
                      QStringLiteral("&vNF=") + valor2(vNF) + QStringLiteral("&vICMS=") + valor2(vICMS) +
                      QStringLiteral("&digVal=") + hex(digestValue) + QStringLiteral("&cIdToken=");
    } else {
        // Position 34, counted from zero, follows 2 digits of state, 4 of year and month, 14 of
        // CNPJ, 2 of model, 3 of series and 9 of number. The size test keeps at() within a short
        // key.
        parametros = chave + QStringLiteral("|2|") + ambiente + QStringLiteral("|");
        // Offline contingency (emission form 9 in the key) carries day, total and digest.
        if (chave.size() >= 35 && chave.at(34) == QLatin1Char('9'))
            parametros += QStringLiteral("%1").arg(dhEmi.date().day(), 2, 10, QLatin1Char('0')) +
                          QStringLiteral("|") + valor2(vNF) + QStringLiteral("|") + hex(digestValue) +
                          QStringLiteral("|");
    }
    // The hash covers the parameters and token exactly as they appear in the address, so order,
    // padding and letter case must be settled before this point.
    const QByteArray hash =
        QCryptographicHash::hash((parametros + token + csc).toLatin1(), QCryptographicHash::Sha1)
            .toHex()
            .toUpper();

    QString url = p.URLQRCode;
    if (!v2)
        return url + (url.contains(QLatin1Char('?')) ? QStringLiteral("&") : QStringLiteral("?")) +
               parametros + token + QStringLiteral("&cHashQRCode=") + QString::fromLatin1(hash);
    // An address configured with "?p=" already in it does not get a second one.
    if (!url.contains(QLatin1String("?p=")))
        url += QStringLiteral("?p=");
    return url + parametros + token + QStringLiteral("|") + QString::fromLatin1(hash);
}

} // namespace tavil::fiscal

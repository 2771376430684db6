#pragma once

#include <QByteArray>
#include <QString>

// The texts and files of the consumer's document sent electronically (e-mail, messenger queue, the short
// text by SMS or WhatsApp), without widgets or database. TNFCe's senders build on these.
namespace tavil::pos {

// What the senders take from a stored NFC-e or CF-e XML, read by the XML parser (a CDATA section is its
// text): the consultation address of the QR code, the state's own query address, the emitter's state and
// name (trade name, else name), the environment, number and series (nNF/serie) or the CF-e number.
struct TDadosDocumentoConsumidor
{
    QString qrCode;
    QString urlChave;
    QString uf;
    QString tpAmb;
    QString nomeEmitente;
    QString nNF;
    QString serie;
    QString nCFe;
};
TDadosDocumentoConsumidor LeDocumentoConsumidor(const QByteArray &xml);

// The stored files under the XML folder `pasta` (with or without a final "/").
QString CaminhoPDFNFCe(const QString &pasta, const QString &chave);
QString CaminhoCancelamentoNFCe(const QString &pasta, const QString &chave);
QString CaminhoCFeEmitido(const QString &pasta, const QString &chave);

// The e-mail of an authorised NFC-e ("100") and of its cancellation ("135").
struct TDadosEmailNFCe
{
    QString numero;
    QString serie;
    QString nome; // the consumer's name (blank: "Cliente não informado")
    QString chave;
    QString protocolo;
    QString urlConsulta; // the state's consultation address
    QString qrCode;      // the document's QR-code address
    QString fabricante;  // the maker's name of the footer
    QString siteFabricante;
};
QString AssuntoEmailNFCe(const QString &nome, bool cancelamento);
QString CorpoEmailNFCe(const TDadosEmailNFCe &d);
QString CorpoEmailCancelamentoNFCe(const TDadosEmailNFCe &d);

// The number's last seven digits (leading zeros) + "/" + series + "/" + model.
QString NumeroSerieModelo(const QString &numero, const QString &serie, const QString &modelo);
// The messenger's text of the documents.
QString TextoMessengerNFCe(const QString &cliente, const QString &numeroSerieModelo, const QString &emitente);
inline const QString kTextoCancelamentoMessenger = QStringLiteral("Cancelamento de CFe");

// The document words of the short text: " CF-e <nCFe>" / "o CF-e <nCFe>" for a CF-e, " NFC-e <nNF> /
// <serie>" / "a NFC-e <nNF> / <serie>" for an NFC-e.
QString PalavrasDocumento(const TDadosDocumentoConsumidor &d, bool comArtigo);
// The shortener's title: the words without article + " - Emitente " + the emitter's name.
QString TituloTextoCurto(const TDadosDocumentoConsumidor &d);
// "Vc recebeu <words> emitida por <name>" cut to its first 110 characters (whole characters), then "! " and
// the link.
QString TextoCurto(const TDadosDocumentoConsumidor &d, const QString &link);
inline constexpr int kLimiteTextoCurto = 110;
// The first `limite` characters of `texto` (a character is a code point: an accented letter or a letter
// outside the basic plane is never split).
QString CortaCaracteres(const QString &texto, int limite);

} // namespace tavil::pos

/*
 * Writes the XML-DSig Signature element from four texts the caller has filled in: the reference
 * URI, the digest, the signature value and the certificate. Nothing is computed here; the values
 * are only placed in the standard's structure, next to fixed algorithm names they must agree with.
 * GerarXML resets the writer before using it, so one object can be filled and written repeatedly.
 */
#include "fiscal/dfe/signature_block.h"

#include "fiscal/dfe/signature_helpers.h"

namespace tavil::fiscal {

// Empties the signature's data only; the writer is reset by GerarXML.
void TSignature::Clear()
{
    URI.clear();
    DigestValue.clear();
    SignatureValue.clear();
    X509Certificate.clear();
}

// Copies the data field by field and leaves the writer alone, so a field added to the class must
// be added here and in Clear.
void TSignature::Assign(const TSignature &origem)
{
    URI = origem.URI;
    DigestValue = origem.DigestValue;
    SignatureValue = origem.SignatureValue;
    X509Certificate = origem.X509Certificate;
}

bool TSignature::GerarXML()
{
    TGerador &g = Gerador;
    g.ArquivoFormatoXML.clear();
    g.ListaDeAlertas.clear();
    g.TagNivel.clear();
    g.Opcoes.NivelIdentacao = 0;
    g.Opcoes.TagVaziaNoFormatoResumido = false;
    // The empty elements are written as self-closing groups that open no level, so they stay out of
    // the alert path and the indentation.
    g.IgnorarTagNivel = QStringLiteral("|CanonicalizationMethod|SignatureMethod|Transform |DigestMethod|");
    // The closing " /" is part of the group's name, so the tag comes out self-closed and needs no
    // matching "/" call, unlike the other groups.
    auto vazio = [&g](const QString &elemento, const QString &algoritmo, const QString &id) {
        g.wGrupo(elemento + QStringLiteral(" Algorithm=\"") + algoritmo + QStringLiteral("\" /"), id, false);
    };
    const auto tcStr = TfscTipoCampo::tcStr;

    g.wGrupo(QStringLiteral("Signature xmlns=\"") + kNamespaceDSig + QLatin1Char('"'),
             QStringLiteral("XS01"));
    g.wGrupo(QStringLiteral("SignedInfo"), QStringLiteral("XS02"));
    vazio(QStringLiteral("CanonicalizationMethod"), kAlgoritmoC14N, QStringLiteral("XS03"));
    vazio(QStringLiteral("SignatureMethod"), kAlgoritmoRsaSha1, QStringLiteral("XS05"));
    // The URI is put into the attribute as held, so it must already be a full reference, such as
    // "#" followed by the signed element's Id.
    g.wGrupo(QStringLiteral("Reference URI=\"") + URI + QLatin1Char('"'), QStringLiteral("XS07"));
    g.wGrupo(QStringLiteral("Transforms"), QStringLiteral("XS10"));
    // The order counts: a verifier applies the transforms in sequence, first taking the Signature
    // out of the document and then canonicalising what is left.
    vazio(QStringLiteral("Transform"), kAlgoritmoEnveloped, QStringLiteral("SX12"));
    vazio(QStringLiteral("Transform"), kAlgoritmoC14N, QStringLiteral("SX12"));
    g.wGrupo(QStringLiteral("/Transforms"));
    vazio(QStringLiteral("DigestMethod"), kAlgoritmoSha1, QStringLiteral("XS15"));
    g.wCampo(tcStr, QStringLiteral("XS17"), QStringLiteral("DigestValue"), 0, 999, 1, DigestValue,
             QStringLiteral("Digest Value"), false);
    g.wGrupo(QStringLiteral("/Reference"));
    g.wGrupo(QStringLiteral("/SignedInfo"));
    g.wCampo(tcStr, QStringLiteral("XS18"), QStringLiteral("SignatureValue"), 0, 999, 1, SignatureValue,
             QStringLiteral("Signature Value"), false);
    g.wGrupo(QStringLiteral("KeyInfo"), QStringLiteral("XS19"));
    g.wGrupo(QStringLiteral("X509Data"), QStringLiteral("XS20"));
    g.wCampo(tcStr, QStringLiteral("XS21"), QStringLiteral("X509Certificate"), 0, 999, 1, X509Certificate,
             QStringLiteral("X509 Certificate"), false);
    g.wGrupo(QStringLiteral("/X509Data"));
    g.wGrupo(QStringLiteral("/KeyInfo"));
    g.wGrupo(QStringLiteral("/Signature"));
    // The text stays in the writer even when an alert makes this false.
    return g.ListaDeAlertas.isEmpty();
}

} // namespace tavil::fiscal

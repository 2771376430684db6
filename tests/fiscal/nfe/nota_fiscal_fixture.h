#pragma once

#include <QDate>
#include <QTemporaryDir>
#include <QTime>

#include "../../platform/xml/certificado_teste.h"
#include "fiscal/dfe/ssl_xmlsec.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "nfe_writer_docs.h"

namespace tavil::testes {

using namespace tavil::fiscal;

inline const QString kCSC = QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123");
inline const QString kSchemas = QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4");
inline const QString kURLQRCode = QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode");

// An NF-e component for the tests: schemas read in place, a self-signed A1 certificate made in a
// temporary folder, files saved in that folder.
struct ComponenteTeste
{
    QTemporaryDir pasta;
    CertificadoTeste certificado;
    TNFeComponente componente;
    std::unique_ptr<TDFeSSLXmlSec> ssl;

    explicit ComponenteTeste(TfscModeloDF modelo = TfscModeloDF::moNFCe)
    {
        certificado = GeraCertificadoTeste(pasta.path());
        TConfiguracoesNFe &c = componente.Configuracoes;
        c.Geral.ModeloDF = modelo;
        c.Geral.IdCSC = QStringLiteral("1");
        c.Geral.CSC = kCSC;
        c.Arquivos.PathSchemas = kSchemas;
        c.Arquivos.PathSalvar = pasta.path() + QStringLiteral("/salvos");
        c.Arquivos.PathNFe = pasta.path() + QStringLiteral("/nfe");
        c.WebServices.URLQRCode = kURLQRCode;
        c.WebServices.URLConsultaNFCe =
            QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/consulta");
        c.WebServices.TimeZoneConf = TFusoHorario::Manual(QStringLiteral("-03:00"));
        c.Certificados.ArquivoPFX = certificado.arquivoPFX;
        c.Certificados.Senha = certificado.senha;
        ssl = std::make_unique<TDFeSSLXmlSec>(c.Certificados);
        componente.SSL = ssl.get();
    }
};

// A small valid NF-e (55) or NFC-e (65) of layout 4.00 (the writer tests' base document, issued by the
// test certificate's company) with its own number, emission form and a fancy name with accents.
inline void PreencheNota(TNFe &nfe, int modelo, int numero,
                         TfscTipoEmissao tpEmis = TfscTipoEmissao::teNormal)
{
    nfe.Assign(*nfe::DocumentoBase(modelo));
    TIde &ide = nfe.Ide;
    ide.cNF = 10203040 + numero;
    ide.nNF = numero;
    ide.dEmi = TDateTime::fromDateTime(QDate(2024, 3, 15), QTime(10, 20, 30));
    ide.dSaiEnt = TDateTime();
    ide.tpEmis = tpEmis;
    if (tpEmis != TfscTipoEmissao::teNormal) {
        ide.dhCont = TDateTime::fromDateTime(QDate(2024, 3, 15), QTime(10, 0, 0));
        ide.xJust = QStringLiteral("Falha de comunicação com a SEFAZ");
    }
    nfe.Emit.xFant = QStringLiteral("Loja Ação");
}

// The authority's protocol of the signed note (its protNFe element as an answer holds it): authorised.
inline QString ProtocoloAutorizado(const NotaFiscal &nota)
{
    return QStringLiteral("<protNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><infProt>"
                          "<tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><chNFe>") +
           nota.NumID() +
           QStringLiteral("</chNFe><dhRecbto>2024-03-15T10:20:31-03:00</dhRecbto><nProt>135240000000001"
                          "</nProt><digVal>") +
           nota.NFe().Signature.DigestValue +
           QStringLiteral("</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
                          "</infProt></protNFe>");
}

} // namespace tavil::testes

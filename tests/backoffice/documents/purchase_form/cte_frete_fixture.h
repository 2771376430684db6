#pragma once

#include <functional>
#include <memory>

#include <QTemporaryDir>

#include "cte_documentos.h"
#include "fiscal/dfe/access_key.h"
#include "platform/xml/assinatura_xml.h"
#include "platform/xml/certificado_a1.h"
#include "standins/test_pki.h"

// The carrier's CT-e of the purchase tests: the road CT-e 4.00 of TRANSPORTADORA RAPIDA LTDA
// (11.222.333/0001-81), number 123, issued 05/03/2024, vRec 1234,56, signed with a certificate of that CNPJ.
namespace tavil::test::compra_form {

inline const QString kCNPJTransportadora = QStringLiteral("11222333000181");

inline const platform::CertificadoA1 &CertificadoTransportadora()
{
    static std::unique_ptr<platform::CertificadoA1> cert = [] {
        static QTemporaryDir pasta;
        TestPki pki;
        const QString arquivo = pasta.filePath(QStringLiteral("transportadora.pfx"));
        TestPki::writePfx(pki.client(kCNPJTransportadora), QStringLiteral("1234"), arquivo);
        return std::make_unique<platform::CertificadoA1>(
            platform::CertificadoA1::CarregaPFX(arquivo, QStringLiteral("1234")));
    }();
    return *cert;
}

// The key of number 123 in `serie` (three digits).
inline QString ChaveCTe(const QString &serie)
{
    const QString corpo = QStringLiteral("352403") + kCNPJTransportadora + QStringLiteral("57") +
                          serie.rightJustified(3, u'0') + QStringLiteral("000000123") +
                          QStringLiteral("100001234");
    int digito = 0;
    fiscal::CalculaDigitoChave(corpo, digito);
    return corpo + QString::number(digito);
}

// The CT-e of series `serie`, changed by `antes` before it is signed (nothing signed when `assina` is false).
inline QString CTeTransportadora(const QString &serie = QStringLiteral("0"),
                                 const std::function<void(QString &)> &antes = {}, bool assina = true)
{
    cte_docs::PartesCTe p;
    p.chave = ChaveCTe(serie);
    p.conteudo = cte_docs::Normal(QStringLiteral("4.00"), QStringLiteral("<rodo><RNTRC>12345678</RNTRC></rodo>"));
    QString xml = cte_docs::DocumentoCTe(p);
    xml.replace(xml.indexOf(QLatin1String("<serie>1</serie>")), 16, QStringLiteral("<serie>%1</serie>").arg(serie));
    const qsizetype assinatura = xml.indexOf(QLatin1String("<Signature"));
    xml.remove(assinatura, xml.indexOf(QLatin1String("</Signature>")) + 12 - assinatura);
    if (antes)
        antes(xml);
    return assina ? platform::AssinaXml(xml, QStringLiteral("infCte"), CertificadoTransportadora()) : xml;
}

inline QString PastaSchemasCTeTeste()
{
    return QFileInfo(QStringLiteral(TAVIL_SHARED_DIR "/schemas/cte/PL_CTe_400")).absoluteFilePath();
}

} // namespace tavil::test::compra_form

#include "standins/sat_signer.h"

#include <QFile>
#include <QProcess>

#include "platform/xml/assinatura_xml.h"
#include "platform/xml/certificado_a1.h"

namespace tavil::test {

namespace {

const QString kSenha = QStringLiteral("sat-teste");

} // namespace

SatSigner::SatSigner(const QString &cnpj)
{
    if (!m_folder.isValid())
        return;
    m_pfx = m_folder.filePath(QStringLiteral("sat.pfx"));
    m_ca = m_folder.filePath(QStringLiteral("ac.pem"));
    m_valido = TestPki::writePfx(m_pki.client(cnpj), kSenha, m_pfx) &&
               TestPki::writeFile(m_pki.authority().certificatePEM, m_ca);
}

QString SatSigner::sign(const QString &xml) const
{
    const platform::CertificadoA1 cert = platform::CertificadoA1::CarregaPFX(m_pfx, kSenha);
    return platform::AssinaXml(xml, QStringLiteral("infCFe"), cert);
}

bool SatSigner::verify(const QString &xml, QString *messages) const
{
    const QString arquivo = m_folder.filePath(QStringLiteral("verificar.xml"));
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(xml.toUtf8());
    f.close();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("xmlsec1"), {QStringLiteral("--verify"), QStringLiteral("--trusted-pem"), m_ca,
                                        QStringLiteral("--id-attr:Id"), QStringLiteral("infCFe"), arquivo});
    if (!p.waitForFinished(60000))
        return false;
    if (messages)
        *messages = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace tavil::test

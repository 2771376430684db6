#pragma once

#include <QProcess>
#include <QString>

namespace tavil::test {

// A stand-in program started by the test ends with the test binary however that ends (a crash too): the
// kernel sends it SIGTERM when its parent dies.
void TerminaComOTeste(QProcess &processo);

// The tax-authority stand-in program (`programa`, the build's sefaz-standin), started as
// docs/fiscal-webservices.md tells (its folder, the store's CNPJ, the A1 certificate's password); a restart
// keeps its port and, in its folder, its authority. In its folder it writes the services table
// (FscNFeServicos.ini), the authority's certificate (ca.pem) and the A1 certificate (certificado-a1.pfx).
class AutoridadeDeTeste
{
public:
    AutoridadeDeTeste(QString programa, QString pasta, QString senha = QStringLiteral("senha-a1"));
    ~AutoridadeDeTeste();
    // Started and answering: the program says so once it listens.
    bool inicia();
    void para();
    QString pasta() const { return m_pasta; }
    QString senha() const { return m_senha; }
    int porta() const { return m_porta; }

private:
    QString m_programa, m_pasta, m_senha;
    int m_porta = 0; // a free one at the first start
    QProcess m_processo;
};

} // namespace tavil::test

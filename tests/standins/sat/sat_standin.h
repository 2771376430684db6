#pragma once

#include <QDateTime>
#include <QString>

// The test side of the stand-in SAT library: its control functions through the same library instance
// the component loads, and the device that completes and signs the sales and cancellations it receives.
namespace tavil::test {

class SatStandin
{
public:
    // Opens the library by its absolute path (the component's dlopen of that path shares the instance).
    explicit SatStandin(const QString &caminho = Caminho());
    ~SatStandin();
    SatStandin(const SatStandin &) = delete;
    SatStandin &operator=(const SatStandin &) = delete;

    // The full build and the older one without ConsultarUltimaSessaoFiscal.
    static QString Caminho();
    static QString CaminhoAntiga();

    bool valida() const { return m_controle != nullptr; }
    void reiniciar();
    // The next answer of `funcao` ("{sessao}" becomes the call's session number).
    void responder(const char *funcao, const QString &resposta);
    // The same with the answer's bytes as they are (a device's own code page).
    void responderBytes(const char *funcao, const QByteArray &resposta);
    // The next call of `funcao` waits inside the library until liberar().
    void segurar(const char *funcao);
    void liberar();
    int chamadas(const char *funcao);
    int concluidas(const char *funcao);
    QString argumento(const char *funcao, int indice);
    void lembrarSessao(int sessao, const QString &resposta);
    // The next `vezes` operating-status answers: a device in operation (successful).
    void statusOk(int vezes = 1);
    // Sales and cancellations without a script are answered by the device of this process (06000 /
    // 07000 with the document completed from the request and signed by SatSigner).
    void instalaDispositivo();

private:
    QString controle(const char *acao, const char *funcao = "", const QString &valor = {});
    void *m_handle = nullptr;
    const char *(*m_controle)(const char *, const char *, const char *) = nullptr;
    void (*m_instala)(const char *(*)(const char *, int, const char *)) = nullptr;
};

// What the device puts in the documents it completes (the tests compare with these).
struct SatDispositivoDados
{
    QString cnpjEmitente = QStringLiteral("11222333000181");
    int cUF = 35;
    int nserieSAT = 900012345;
    QDateTime momento = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
};
SatDispositivoDados &DadosDispositivoSAT();
class SatSigner;
// The device's signer (one test authority for the whole run): verifies what the device signed.
const SatSigner &AssinadorDispositivoSAT();
// The 06000 answer the device gives a sale request (its next document number), for scripts.
QString RespostaVendaDispositivoSAT(int sessao, const QString &dadosVenda);
// The key the device gives its n-th document (44 digits).
QString ChaveDispositivoSAT(int nCFe);

} // namespace tavil::test

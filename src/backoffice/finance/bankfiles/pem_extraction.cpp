/*
 * Turns a PKCS#12 file and its password into two PEM files. ExtraiChaveCertificado checks its
 * inputs, verifies the password against the file's MAC, loads the key and certificate through
 * CertificadoA1, renders both to PEM in memory, then writes and renames them. A failed step
 * returns early with a message in the result, so nothing is written to disk until both PEM texts
 * exist. OpenSSL's per-thread error queue is shared state here: it is cleared before the checks
 * and drained when a message is built from it.
 */
#include "backoffice/finance/bankfiles/pem_extraction.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>

#include "backoffice/finance/banks/tabela_bancos.h"
#include "platform/xml/certificado_a1.h"

namespace tavil::backoffice {

namespace {

// Deleters that let unique_ptr release the OpenSSL objects on every way out, early returns
// included.
struct LiberaBIO
{
    void operator()(BIO *b) const { BIO_free(b); }
};
struct LiberaP12
{
    void operator()(PKCS12 *p) const { PKCS12_free(p); }
};

// OpenSSL's error texts queued by the last calls ("mac verify failure"), emptied.
QString errosOpenSSL()
{
    QStringList textos;
    // ERR_get_error removes the oldest entry and returns 0 once the queue is empty, so the texts
    // come out in the order they were raised.
    while (const unsigned long codigo = ERR_get_error()) {
        char buffer[256];
        ERR_error_string_n(codigo, buffer, sizeof buffer);
        textos << QString::fromLatin1(buffer);
    }
    return textos.join(QLatin1Char('\n'));
}

// Runs `escreve` against a memory BIO and returns the bytes it wrote. An empty result means
// failure: no BIO, or a writer that did not return 1.
QByteArray pem(const std::function<int(BIO *)> &escreve)
{
    std::unique_ptr<BIO, LiberaBIO> bio(BIO_new(BIO_s_mem()));
    if (!bio || escreve(bio.get()) != 1)
        return {};
    // The pointer refers to the BIO's own buffer, so the bytes must be copied before the BIO is
    // freed on return.
    char *dados = nullptr;
    const long tamanho = BIO_get_mem_data(bio.get(), &dados);
    return QByteArray(dados, int(tamanho));
}

// Writes owner-only under a new temporary name next to `destino`; the name, or empty on failure.
QString gravaTemporario(const QString &destino, const QByteArray &conteudo)
{
    // The process id keeps two running programs from sharing a name. A leftover with the same id
    // is unlinked first, because O_EXCL makes open fail on an existing path.
    const QString temporario = destino + QStringLiteral(".tmp-") + QString::number(::getpid());
    const QByteArray nome = QFile::encodeName(temporario);
    ::unlink(nome.constData());
    const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return {};
    qsizetype escrito = 0;
    // write may take fewer bytes than asked: if 2000 of 3000 bytes go out first, the next pass
    // sends the last 1000 from offset 2000.
    while (escrito < conteudo.size()) {
        const ssize_t n = ::write(fd, conteudo.constData() + escrito, size_t(conteudo.size() - escrito));
        if (n <= 0)
            break;
        escrito += n;
    }
    // The fsync comes before the caller's rename, so the final name is not given to data still
    // waiting in the system's cache.
    const bool ok = escrito == conteudo.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) {
        ::unlink(nome.constData());
        return {};
    }
    return temporario;
}

TResultadoExtracao falhaOpenSSL(const QString &texto, bool senhaErrada)
{
    TResultadoExtracao r;
    r.mensagem =
        senhaErrada
            ? QStringLiteral("Ocorreu uma falha ao extrair as chaves pública/privada!\r\n"
                             "Provavelmente a senha está incorreta.\r\n\r\n") +
                  texto
            : QStringLiteral("Ocorreu uma falha ao extrair as chaves pública/privada!\r\n\r\n") + texto;
    return r;
}

} // namespace

// A bank code that is not in the table, or whose entry has a null name, falls back to the Sicoob
// name.
QString ArquivoChaveExtraida(const QString &codBanco)
{
    const bankfiles::TBanco *b = bankfiles::Banco(codBanco);
    return b && b->Carteira.ArquivoChaveApi ? QString::fromUtf16(b->Carteira.ArquivoChaveApi)
                                            : QStringLiteral("SicoobChavePrivada.key");
}

QString ArquivoCertificadoExtraido(const QString &codBanco)
{
    const bankfiles::TBanco *b = bankfiles::Banco(codBanco);
    return b && b->Carteira.ArquivoCertificadoApi ? QString::fromUtf16(b->Carteira.ArquivoCertificadoApi)
                                                  : QStringLiteral("SicoobCertificado.pem");
}

TResultadoExtracao ExtraiChaveCertificado(const QString &arquivoPfx, const QString &senha,
                                          const QString &codBanco, const QString &pasta)
{
    TResultadoExtracao r;
    if (arquivoPfx.trimmed().isEmpty() || !QFileInfo(arquivoPfx).isFile()) {
        r.mensagem = QStringLiteral("Arquivo PFX não informado/existe.");
        return r;
    }
    if (senha.isEmpty()) {
        r.mensagem = QStringLiteral("Informe a senha do certificado.");
        r.campo = QStringLiteral("senha");
        return r;
    }
    QFile arquivo(arquivoPfx);
    if (!arquivo.open(QIODevice::ReadOnly))
        return falhaOpenSSL(arquivo.errorString(), false);
    const QByteArray pfx = arquivo.readAll();

    // The password check first, so a wrong password is told apart from a damaged file.
    ERR_clear_error();
    {
        // This BIO reads `pfx` in place without copying it, so `pfx` must outlive it.
        std::unique_ptr<BIO, LiberaBIO> bio(BIO_new_mem_buf(pfx.constData(), int(pfx.size())));
        std::unique_ptr<PKCS12, LiberaP12> p12(d2i_PKCS12_bio(bio.get(), nullptr));
        if (!p12) {
            const QString texto = errosOpenSSL();
            return falhaOpenSSL(texto.isEmpty() ? QStringLiteral("arquivo PKCS#12 inválido") : texto, false);
        }
        QByteArray senhaUtf8 = senha.toUtf8();
        // A file without a MAC offers nothing to test the password against here, so it passes on
        // to the load below.
        const bool macOk = PKCS12_mac_present(p12.get()) == 0 ||
                           PKCS12_verify_mac(p12.get(), senhaUtf8.constData(), int(senhaUtf8.size())) == 1;
        senhaUtf8.fill('\0');
        if (!macOk) {
            // A mismatch may leave no matching text in the queue. The fixed line is then put
            // first, and whatever OpenSSL did report follows it.
            QString texto = errosOpenSSL();
            if (!texto.contains(QLatin1String("verify failure")))
                texto = QStringLiteral("PKCS12_verify_mac: mac verify failure") +
                        (texto.isEmpty() ? QString() : QStringLiteral("\n") + texto);
            return falhaOpenSSL(texto, true);
        }
    }
    QByteArray chavePem, certificadoPem;
    try {
        const auto a1 = platform::CertificadoA1::CarregaPFXMemoria(pfx, senha);
        chavePem = pem([&](BIO *b) {
            // The null cipher writes the key unencrypted, which is why the file is created with
            // mode 0600.
            return PEM_write_bio_PrivateKey(b, a1.chavePrivada().get(), nullptr, nullptr, 0, nullptr,
                                            nullptr);
        });
        certificadoPem = pem([&](BIO *b) { return PEM_write_bio_X509(b, a1.certificadoX509().get()); });
    } catch (const platform::ErroAssinaturaXml &e) {
        return falhaOpenSSL(e.mensagem(), false);
    }
    ERR_clear_error();
    if (chavePem.isEmpty() || certificadoPem.isEmpty())
        return falhaOpenSSL(QStringLiteral("não foi possível escrever a chave ou o certificado"), false);

    const QString chave = QDir(pasta).filePath(ArquivoChaveExtraida(codBanco));
    const QString certificado = QDir(pasta).filePath(ArquivoCertificadoExtraido(codBanco));
    // The certificate is attempted only after the key's temporary file succeeded, so on failure at
    // most that one file is left to remove.
    const QString tmpChave = gravaTemporario(chave, chavePem);
    // Overwrites the key text before the result is tested, so it happens on the failure path too.
    chavePem.fill('\0');
    const QString tmpCert = tmpChave.isEmpty() ? QString() : gravaTemporario(certificado, certificadoPem);
    if (tmpChave.isEmpty() || tmpCert.isEmpty()) {
        if (!tmpChave.isEmpty())
            QFile::remove(tmpChave);
        return falhaOpenSSL(QStringLiteral("não foi possível gravar os arquivos na pasta %1").arg(pasta),
                            false);
    }
    if (std::rename(QFile::encodeName(tmpChave).constData(), QFile::encodeName(chave).constData()) != 0 ||
        std::rename(QFile::encodeName(tmpCert).constData(), QFile::encodeName(certificado).constData()) !=
            0) {
        QFile::remove(tmpChave);
        QFile::remove(tmpCert);
        return falhaOpenSSL(QStringLiteral("não foi possível gravar os arquivos na pasta %1").arg(pasta),
                            false);
    }
    r.ok = true;
    r.mensagem = QStringLiteral("Arquivos ") + ArquivoChaveExtraida(codBanco) + QStringLiteral(" e ") +
                 ArquivoCertificadoExtraido(codBanco) +
                 QStringLiteral(" gerados na pasta de instalação do Tavil.");
    return r;
}

} // namespace tavil::backoffice

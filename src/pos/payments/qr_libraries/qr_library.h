#pragma once

#include <stdexcept>

#include <QByteArray>
#include <QString>

#include "platform/device/dynamic_library.h"
#include "platform/net/http_client.h"

// What the two QR payment dialogs share: the vendor library loaded from its configured file, and the QR
// image fetched into memory.
namespace tavil::pos::qr {

// An error of a QR payment road; the message is the system's own text (or the library's answer).
class EPagamentoQr : public std::runtime_error
{
public:
    explicit EPagamentoQr(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
    {
    }
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// A vendor library: opened only from an absolute path whose file passes ArquivoInstalacaoConfiavel (a
// regular file of the installation's owner, writable by no one else); its functions looked up by name.
class TBibliotecaQr
{
public:
    // Raises EPagamentoQr "Não foi possível carregar a biblioteca <arquivo>: <motivo>". `permanece`: see
    // platform::TBibliotecaDinamica::Carregar.
    void Carregar(const QString &arquivo, bool permanece = false);
    // The named function; raises EPagamentoQr "Função <nome> não encontrada em <arquivo>" when missing.
    void *Funcao(const char *nome) const;
    bool Carregada() const { return m_lib.Carregada(); }

private:
    platform::TBibliotecaDinamica m_lib;
};

// A library's returned text copied at once (null: empty).
QString TextoBiblioteca(const char *texto);

// The QR picture at `endereco`, downloaded into memory: only http and https addresses (TLS verified);
// raises EPagamentoQr "Endereço do QR Code inválido: <endereco>" or the download's error.
QByteArray BaixaImagemQr(const QString &endereco, const platform::net::HttpClientOptions &opcoes);

} // namespace tavil::pos::qr

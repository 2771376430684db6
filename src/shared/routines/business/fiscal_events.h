#pragma once

#include <QDate>
#include <QString>
#include <QUrl>

#include <functional>

// The NF-e event generator and the digital-certificate expiry warning.
namespace tavil::shared {

// Raises GEN_TB_NFE_CCE_ID (shared by cancellations and correction letters) to the highest recorded event
// id when it is below it; never lowers it. Database errors reach the caller.
void SincronizaGeradorCCe();

// The certificate-counter address of the certification partner: the setting [CERTIFICADO]
// ENDERECO_CONTADOR (an https address) + "/certificado/contador" with the query keys word (the setting
// PALAVRA_ACESSO), cnpj_cpf, produto, expira_em (yyyy-mm-dd) and modelo_atual. Empty when the setting is
// not a valid https address.
QUrl EnderecoContadorCertificado(const QString &cnpjEmitente, const QDate &validade);

// The warning text for a certificate that expires on `validade`.
QString MensagemVencimentoCertificado(const QString &documento, const QDate &validade);

// What the warning needs from the screen: the question (true for "Comprar"), the browser and today.
struct AcoesAvisoCertificado
{
    std::function<bool(const QString &mensagem)> perguntaComprar;
    std::function<void(const QUrl &endereco)> abreEndereco;
    std::function<QDate()> hoje = [] { return QDate::currentDate(); };
};

// Once a day (MENSAGEM_VALIDADE_CERTIFICADO holds the day of the last warning), when the certificate
// expires within 30 days: shows the warning and, on "Comprar", opens the certificate-counter address.
// The day is stored whatever the answer, only when the warning was shown.
void AvisaVencimentoCertificado(const QString &cnpjEmitente, const QString &documento, const QDate &validade,
                                const AcoesAvisoCertificado &acoes);

} // namespace tavil::shared

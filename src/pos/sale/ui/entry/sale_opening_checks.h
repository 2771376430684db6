#pragma once

#include <functional>

#include <QDate>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The fiscal checks of opening a sale, after the register's: the database's one-row table read, the
// station's document configuration (offering the settings until it holds or the cashier declines), the
// SAT server of a station whose device is on another computer, and an expired certificate while an
// NFC-e contingency is open.
namespace tavil::pos {

class TFormPrincipal;

struct TVerificacoesAbertura
{
    // The configured certificate's expiry (default: TNFCe::DataVencimentoCertificado).
    std::function<QDate()> validadeCertificado;
    // Today (default: the system date).
    std::function<QDate()> hoje;
    // The SAT server answers (default: TestaConexaoDataSnap with the stored address); raises its error.
    std::function<bool()> testaServidorSat;
};

// True when the sale may open; each refusal has shown its message (a declined configuration none).
bool VerificaAberturaFiscal(TFormPrincipal &tela, platform::db::Connection &conexao,
                            const TVerificacoesAbertura &verificacoes);

inline constexpr const char *kMsgConfigurarAgora = "Deseja configurar agora?";
// The expired certificate's warning for the date (dd/mm/yyyy).
QString MensagemCertificadoVencido(const QDate &vencimento);

} // namespace tavil::pos

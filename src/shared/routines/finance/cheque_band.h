#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/core/currency.h"
#include "platform/core/message_hook.h"

namespace tavil::platform::db {
class Connection;
} // namespace tavil::platform::db

// A customer's post-dated cheque as both programs take it, without widgets: the magnetic band (CMC-7)
// read into bank, agency, compensation, number and account, the registered-band test, the bank of a code
// and the cheque's drawing. The back office's cheque form and cheque sheet and the point of sale's closing
// read through here.
namespace tavil::shared {

// The band's fields (1-based positions of its 30 digits): bank 1-3, agency 4-7, compensation 9-11,
// number 12-17; the account by bank: "001" and "033" 22-29, "341" 24-29, "104" 21-29, any other 20-29.
struct TBandaCMC7
{
    QString digitos;
    QString banco;
    QString agencia;
    QString compensacao;
    QString numero;
    QString conta;
};
TBandaCMC7 LeBandaCMC7(const QString &linha);

// A post-dated cheque (TB_CTAREC_CHEQUE).
struct TChequePre
{
    int id = 0;
    int idContaReceber = 0;
    int idCliente = 0;
    QString cmc7;
    QString agencia;
    QString conta;
    QString compensacao;
    QString cpfCnpj;
    QString observacao;
    int numero = 0;
    int idBanco = 0;
    platform::Currency valor;
    QDate emissao;
    QDate bomPara;

    bool operator==(const TChequePre &) const = default;
};

// The messages of the band.
inline const QString kBandaNaoInformada = QStringLiteral("Banda magnética não informada.");
inline const QString kBandaInvalida = QStringLiteral("Banda magnética inválida.");
inline const QString kJaCadastrado = QStringLiteral("Já Cadastrado.");
inline const QString kBancoNaoExiste = QStringLiteral("Banco não existe.");

// A band of TB_CTAREC_CHEQUE (bound).
bool ChequeJaCadastrado(platform::db::Connection &conexao, const QString &cmc7);

// The bank of a three-digit code (TB_BANCO_SIS.COD_BANCO compared trimmed); 0 when none.
int IdBancoDoCodigo(platform::db::Connection &conexao, const QString &codigo);

// Leaving the band: blank, invalid, registered (a new cheque) and unknown banks are refused with their
// message (false); else the cheque takes the band's digits and fields.
// `tomadas` are the bands already taken in the same sale (refused like a registered one, with
// `msgJaCadastrado`); a blank or invalid band is told as `tipoBandaRecusada` (a warning in the back office,
// information at the register's closing).
bool AplicaBanda(platform::db::Connection &conexao, const QString &texto, bool novo, TChequePre &cheque,
                 const QStringList &tomadas = {}, const QString &msgJaCadastrado = kJaCadastrado,
                 platform::MessageKind tipoBandaRecusada = platform::MessageKind::Warning);

// OK is enabled with a band, a value above 0 (read from its text, to the cent) and a good-for date.
bool HabilitaOKCheque(const QString &cmc7, const QString &valorTexto, const QDate &bomPara);

// The amount in words followed by a blank and 200 "x", cut into characters 1-56 and 57-124.
struct TLinhasExtenso
{
    QString primeira;
    QString segunda;
};
TLinhasExtenso LinhasExtenso(platform::Currency valor);

// The drawing's texts (DesenhaCheque): empty when the bank or the emitter is not found.
struct TDesenhoCheque
{
    bool preenchido = false;
    QString compensacao, banco, agencia, conta, numero, banda;
    QString favorecido, cidade, dia, mes, ano, valor;
    TLinhasExtenso extenso;
    QString cpfCnpj, bomPara;
};
TDesenhoCheque DesenhaCheque(platform::db::Connection &conexao, const TChequePre &cheque);

} // namespace tavil::shared

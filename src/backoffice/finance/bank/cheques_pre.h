#pragma once

#include <QDate>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// Post-dated cheques received from customers, without widgets: the magnetic band (CMC-7) read into bank,
// agency, compensation, number and account, the cheque's drawing, the registered-band test, the cheque's
// row written, and the sending to collection as a new receivable. The writers run in the caller's
// transaction when one is given (the receiving posting), in their own otherwise.
namespace tavil::backoffice {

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
};

// The messages of the band.
inline const QString kBandaNaoInformada = QStringLiteral("Banda magnética não informada.");
inline const QString kBandaInvalida = QStringLiteral("Banda magnética inválida.");
inline const QString kJaCadastrado = QStringLiteral("Já Cadastrado.");
inline const QString kBancoNaoExiste = QStringLiteral("Banco não existe.");

// A band of TB_CTAREC_CHEQUE (bound).
bool ChequeJaCadastrado(platform::db::Connection &conexao, const QString &cmc7);

// The cheque was sent to collection before: one of its movements has state 5 (bound).
bool ChequeEnviadoCobranca(platform::db::Connection &conexao, int idCheque);

// The states of a cheque the alteration refuses: deposited (2), settled or passed on (3), written off (6).
bool ChequeNaoAlteravel(int estado);
inline const QString kChequeNaoAlteravel =
    QStringLiteral("Este cheque não pode ser alterado. (Depositado, liquidado ou baixado).");
inline const QString kChequeJaEmCobranca =
    QStringLiteral("Este cheque já foi enviado para cobrança.\rDeseja enviar novamente?");

// The bank of a three-digit code (TB_BANCO_SIS.COD_BANCO compared trimmed); 0 when none.
int IdBancoDoCodigo(platform::db::Connection &conexao, const QString &codigo);

// Leaving the band: blank, invalid, registered (a new cheque) and unknown banks are refused with their
// message (false); else the cheque takes the band's digits and fields.
bool AplicaBanda(platform::db::Connection &conexao, const QString &texto, bool novo, TChequePre &cheque);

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

// The cheque by its id; false when missing.
bool CarregaChequePre(platform::db::Connection &conexao, int idCheque, TChequePre &cheque);

// A receivable the new cheque paid, found by its document: the candidates of V_CONTAS_RECEBER with that
// document (bound).
struct TContaDoCheque
{
    int id = 0;
    QString documento;
    QString historico;
    QDate vencimento;
    QString nome;
    platform::Currency valor;
    bool recebida = false;
    int idCliente = 0;
};
std::vector<TContaDoCheque> ContasDoDocumentoCheque(platform::db::Connection &conexao,
                                                    const QString &documento);

// Saving: a filled CPF/CNPJ is checked ("CPF inválido."); a new cheque gets its id and is inserted, an
// existing one updated. "Dados gravados com sucesso." after a commit of its own transaction; a failure
// rolls back (its own) and shows "Não foi possível gravar os dados.". In the caller's transaction nothing
// is committed and the error rises.
bool GravaChequePre(platform::db::Connection &conexao, TChequePre &cheque,
                    platform::db::Transaction *transacao = nullptr);

// Sends the cheque to collection, all or nothing: the movement of state 5, the "C" daily row on CTA_CAIXA,
// the receivable of kind "D" (the cheque's number, good-for date and value, the paid receivable's
// customer), the "D" daily row on CTA_CTAS_RECEBER and both rows linked to it. Answers the new
// receivable's id, 0 after its message.
int EnviaChequeCobranca(platform::db::Connection &conexao, int idCheque, const QString &historico,
                        platform::db::Transaction *transacao = nullptr);

} // namespace tavil::backoffice

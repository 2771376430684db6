#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QString>

#include "platform/core/currency.h"

// The acquirer's daily statement of a merchant (captures and cancellations, instalments with their
// chargebacks, financial events, account movements, payments to the merchant's bank account and the
// trailer of counts) as `LerXML` reads it from a stored file. A zero date is an invalid QDate/QDateTime.
namespace tavil::shared::acquirer {

// An owning list: Add and New append, Items gives an element by index (outside the list raises
// std::out_of_range), Count the number of elements.
template <typename T> class TListaStone
{
public:
    T *Add(std::unique_ptr<T> item)
    {
        m_itens.push_back(std::move(item));
        return m_itens.back().get();
    }
    T *New() { return Add(std::make_unique<T>()); }
    T &Items(int indice) const
    {
        if (indice < 0 || indice >= Count())
            throw std::out_of_range("Índice fora da lista.");
        return *m_itens[size_t(indice)];
    }
    void SetItems(int indice, std::unique_ptr<T> item)
    {
        Items(indice);
        m_itens[size_t(indice)] = std::move(item);
    }
    int Count() const { return int(m_itens.size()); }
    void Clear() { m_itens.clear(); }

private:
    std::vector<std::unique_ptr<T>> m_itens;
};

enum TEventType {
    tEvent0_NAO_USAR,
    tEvent1_NAO_USAR,
    tEvent2_InternalTransfer,
    tEvent3_PosRent_Apos01_07_2017,
    tEvent4_NAO_USAR,
    tEvent5_FinancialAdjustment,
    tEvent6_NAO_USAR,
    tEvent7_NAO_USAR,
    tEvent8_Split,
    tEvent9_NAO_USAR,
    tEvent10_Charge,
    tEvent11NAO_USAR,
    tEvent12_LoanPayment,
    tEvent13_CrossBalanceCrossAccount,
    tEvent14_Guarantee,
    tEvent15_OwnershipAssignment,
    tEvent16_NAO_USAR,
    tEvent17_PrepaymentDisbursement,
    tEvent18_PrepaymentWithdraw,
    tEvent19_PrepaymentDeposit,
    tEvent20_PrepaymentFee,
    tEvent21_NAO_USAR,
    tEvent22_PosRentAte30_06_2017,
};

enum TPoiType {
    tPoiType0_NAOUSAR,
    tPoiType1_POS,
    tPoiType2_MICRO_POS,
    tPoiType3_TEF,
    tPoiType4_ECOMMERCE,
    tPoiType5_Pinpad,
    tPoiType6_Software,
    tPoiType7_Aplicativo,
};

enum TEntryMode {
    tEntryModeDesconhecido,
    tEntryMode1_Chip_Pin,
    tEntryMode2_Magnetic_Stripe_Reader,
    tEntryMode3_Bar_Code,
    tEntryMode4_Optical_Character_Recognition,
    tEntryMode5_Integrated_Circuit_Card1,
    tEntryMode7_Proximity_Payment_Using_ICC_Data,
    tEntryMode80_ICC_Fallback_To_Magnetic_Stripe,
    tEntryMode81_Electronic_Commerce,
    tEntryMode90_Complete_contents_magnetic_stripe,
    tEntryMode91_Proximity_payment_using_magnetic_stripe_data,
};

enum TAccountType {
    tAccountTypeDesconhecido,
    tAccountType1_Debito,
    tAccountType2_Credito,
    tAccountType3_PrePago_Debito,
    tAccountType4_PrePago_Credito,
    tAccountType10_Boleto,
};

enum TInstallmentType {
    tInstallmentType0_Desconhecido,
    tInstallmentType1_A_vista_lojista,
    tInstallmentType2_Parcelado_lojista,
    tInstallmentType3_Parcelado_emissor,
};

enum TWalletType {
    tWallet0_NAO_USAR,
    tWallet1_Movimentos_Nao_Transacionais,
    tWallet2_Visa_Debito,
    tWallet3_Visa_Credito,
    tWallet4_Visa_Antecipacao,
    tWallet5_Mastercard_Debito,
    tWallet6_Mastercard_Credito,
    tWallet7_Mastercard_Antecipacao,
    tWallet8_Hiper_Debito,
    tWallet9_Hiper_Credito,
    tWallet10_Hiper_Antecipacao,
    tWallet11_Elo_Debito,
    tWallet12_Elo_Credito,
    tWallet13_Elo_Antecipacao,
    tWallet14_NAO_USAR,
    tWallet15_American_Express_Credito,
    tWallet16_American_Express_Antecipacao,
    tWallet17_Boleto,
    tWallet18_NAO_USAR,
    tWallet19_NAO_USAR,
    tWallet20_Cabal_Debito,
    tWallet21_Cabal_Credito,
    tWallet22_Cabal_Antecipacao,
    tWallet23_UnionPay_Debito,
    tWallet24_UnionPay_Credito,
    tWallet25_UnionPay_Antecipacao,
};

// The file's codes of the two mapped enumerations (any other code is the unknown value).
TEntryMode EntryModeDoCodigo(int codigo);
TAccountType AccountTypeDoCodigo(int codigo);

struct THeader
{
    QDateTime GenerationDateTime;
    QString StoneCode;
    int LayoutVersion = 0;
    QString FileId;
    QDate ReferenceDate;
};

struct TEvents_Transaction
{
    int CancellationCharges = 0;
    int Cancellations = 0;
    int Captures = 0;
    int ChargebackRefunds = 0;
    int Chargebacks = 0;
    int Payments = 0;
};

struct TPOI
{
    TPoiType PoiType = tPoiType0_NAOUSAR;
    QString SerialNumber;
};

struct TBilling
{
    double ChargedAmount = 0;
    QDate PrevisionChargeDate;
    QDate ChargeDate;
};

struct TCancellation
{
    QString PaymentId;
    QString OperationKey;
    int InstallmentNumber = 0;
    QDateTime CancellationDateTime;
    double ReturnedAmount = 0;
    TBilling Billing;
};

struct TChargeback_Base
{
    int PaymentId = 0;
    qint64 Id = 0;
    double Amount = 0;
    QDate Date;
    int ReasonCode = 0;
};

struct TChargeback : TChargeback_Base
{
    QDate ChargeDate;
};

struct TChargebackRefund : TChargeback_Base
{
    QDate PaymentDate;
};

using TChargebacks = TListaStone<TChargeback>;
using TChargebackRefunds = TListaStone<TChargebackRefund>;

struct TInstallment
{
    int InstallmentNumber = 0;
    double GrossAmount = 0;
    double NetAmount = 0;
    double AdvanceRateAmount = 0;
    QDate PrevisionPaymentDate;
    QDate OriginalPaymentDate;
    QDate PaymentDate;
    QDate AdvancedReceivableOriginalPaymentDate;
    QString PaymentId;
    TChargebacks Chargebacks;
    TChargebackRefunds ChargebackRefunds;
};

using TCancellations = TListaStone<TCancellation>;
using TInstallments = TListaStone<TInstallment>;

struct TTTransaction_Base
{
    virtual ~TTTransaction_Base() = default;
    TEvents_Transaction Events;
    QString AcquirerTransactionKey;
    QString InitiatorTransactionKey;
    QDateTime AuthorizationDateTime;
    QDateTime CaptureLocalDateTime;
    TPOI POI;
    TEntryMode EntryMode = tEntryModeDesconhecido;
    TCancellations Cancellations;
    TInstallments Installments;
};

struct TTransaction : TTTransaction_Base
{
    TAccountType AccountType = tAccountTypeDesconhecido;
    TInstallmentType InstallmentType = tInstallmentType0_Desconhecido;
    int NumberOfInstallments = 0;
    double AuthorizedAmount = 0;
    double CapturedAmount = 0;
    double CanceledAmount = 0;
    int AuthorizationCurrencyCode = 0;
    QString IssuerAuthorizationCode;
    bool International = false;
    int BrandId = 0;
    QString CardNumber; // masked, as the acquirer sends it; never logged
};

struct TEvent_Base
{
    QString EventId;
    int PaymentId = 0;
    QString Description;
    TEventType _Type = tEvent0_NAO_USAR;
    double Amount = 0;
    QString LinkedMerchant;
};

struct TFinancialEventsItem : TEvent_Base
{
    QDate PrevisionPaymentDate;
};

struct TFinancialEventAccountsItem : TEvent_Base
{
    QDate PaymentDate;
};

struct TFavoredBankAccount
{
    QString BankCode;
    QString BankBranch;
    QString BankAccountNumber;
};

struct TPayment
{
    QString Id;
    TWalletType WalletTypeId = tWallet0_NAO_USAR;
    platform::Currency TotalAmount;
    platform::Currency TotalFinancialAccountsAmount;
    platform::Currency LastNegativeAmount;
    TFavoredBankAccount FavoredBankAccount;
};

struct TTrailer
{
    int CapturedTransactionsQuantity = 0;
    int CanceledTransactionsQuantity = 0;
    int PaidInstallmentsQuantity = 0;
    int ChargedCancellationsQuantity = 0;
    int ChargebacksQuantity = 0;
    int ChargebacksRefundQuantity = 0;
    int ChargedChargebacksQuantity = 0;
    int PaidChargebacksRefundQuantity = 0;
    int PaidEventsQuantity = 0;
    int ChargedEventsQuantity = 0;
};

using TFinancialTransactions = TListaStone<TTransaction>;
using TFinancialEvents = TListaStone<TFinancialEventsItem>;
using TFinancialTransactionsAccounts = TListaStone<TTTransaction_Base>;
using TFinancialEventAccounts = TListaStone<TFinancialEventAccountsItem>;
using TPayments = TListaStone<TPayment>;

// A statement that cannot be read: the message is the system's own text (or the XML parser's).
class EExtratoStone : public std::runtime_error
{
public:
    explicit EExtratoStone(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
    {
    }
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

class TStone_ExtratoAgenda
{
public:
    THeader Header;
    TFinancialTransactions FinancialTransactions;
    TFinancialEvents FinancialEvents;
    TFinancialTransactionsAccounts FinancialTransactionsAccounts;
    TFinancialEventAccounts FinancialEventAccounts;
    TPayments Payments;
    TTrailer Trailer;

    // Reads the stored file (XML, no network, DTD or entity loading) into the model; every list is
    // emptied first, Header and Trailer keep their values when the file lacks those blocks. Raises
    // EExtratoStone: a missing or unreadable file, a text that is not XML (the parser's message), no
    // event-accounts block ("Não encontrado o bloco <Payments> no XML."), a value that does not convert.
    void LerXML(const QString &sArquivo);
    // The same over the file's bytes.
    void LerTextoXML(const QByteArray &xml);
};

} // namespace tavil::shared::acquirer

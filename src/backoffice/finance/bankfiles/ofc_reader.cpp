/*
 * Reads an OFX bank statement with libofx into the fields of TYMOFCReader. While libofx_proc_file
 * runs, the library calls the three aoLer functions, which gather their findings in one Leitura on
 * Process's stack. Process then works out the opening balance, reads the raw text for the dates as
 * the bank wrote them, and fills the members last. After a failure the item list is empty, but the
 * other fields keep their earlier values.
 */
#include "backoffice/finance/bankfiles/ofc_reader.h"

#include <mutex>
#include <stdexcept>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <libofx/libofx.h>

namespace tavil::backoffice {

namespace {

// The library keeps its message switches in globals: all of them off, once.
void silenciaBiblioteca()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        ofx_PARSER_msg = ofx_DEBUG_msg = ofx_DEBUG1_msg = ofx_DEBUG2_msg = ofx_DEBUG3_msg = 0;
        ofx_DEBUG4_msg = ofx_DEBUG5_msg = ofx_STATUS_msg = ofx_INFO_msg = ofx_WARNING_msg = 0;
        ofx_ERROR_msg = ofx_show_position = 0;
    });
}

QString tipoConta(OfxAccountData::AccountType tipo)
{
    switch (tipo) {
    case OfxAccountData::OFX_CHECKING:
        return QStringLiteral("CHECKING");
    case OfxAccountData::OFX_SAVINGS:
        return QStringLiteral("SAVINGS");
    case OfxAccountData::OFX_MONEYMRKT:
        return QStringLiteral("MONEYMRKT");
    case OfxAccountData::OFX_CREDITLINE:
        return QStringLiteral("CREDITLINE");
    case OfxAccountData::OFX_CMA:
        return QStringLiteral("CMA");
    case OfxAccountData::OFX_CREDITCARD:
        return QStringLiteral("CREDITCARD");
    case OfxAccountData::OFX_INVESTMENT:
        return QStringLiteral("INVESTMENT");
    default:
        return {};
    }
    return {};
}

// The library gives the moment; the day is the one the station sees.
QDate dia(time_t momento)
{
    // The conversion uses local time: midnight UTC falls on the day before at a UTC-3 station.
    // Process therefore prefers the written day.
    return QDateTime::fromSecsSinceEpoch(qint64(momento)).date();
}

// An amount beyond the money range marks the reading as out of range (the file is then refused).
platform::Currency valor(double v, bool &foraDoIntervalo)
{
    platform::Currency c;
    // The flag is only ever raised, so one bad amount among many is enough to refuse the file.
    if (!platform::Currency::tryFromDouble(v, &c))
        foraDoIntervalo = true;
    return c;
}

// The library gives each date as a moment in time; the day the bank wrote is in the value's first eight
// characters, before its time and zone. The written values of one element, in file order.
QStringList valoresEscritos(const QByteArray &texto, const char *elemento)
{
    // Closing tags are optional in OFX's older SGML form, so a value ends at the next "<" or at
    // the line's end.
    const QRegularExpression re(QStringLiteral("<%1>\\s*([^<\\r\\n]*)").arg(QLatin1String(elemento)),
                                QRegularExpression::CaseInsensitiveOption);
    QStringList valores;
    // Latin-1 maps each byte to one character, so no byte sequence fails here, and the ASCII tags
    // and dates read the same.
    const QString conteudo = QString::fromLatin1(texto);
    for (auto it = re.globalMatch(conteudo); it.hasNext();)
        valores << it.next().captured(1).trimmed();
    return valores;
}

QDate diaEscrito(const QString &valor)
{
    // "20240305120000[-3:BRT]" gives 5 March 2024; text that does not start with a date gives an
    // invalid QDate.
    return QDate::fromString(valor.left(8), QStringLiteral("yyyyMMdd"));
}

struct Leitura
{
    std::vector<TOFCItem> itens;
    bool extrato = false;
    bool conta = false;
    int banco = 0;
    QString numeroConta;
    QString tipo;
    platform::Currency saldo;
    QDate dataSaldo;
    bool foraDoIntervalo = false;
};

int aoLerConta(const OfxAccountData dados, void *p)
{
    auto *l = static_cast<Leitura *>(p);
    l->conta = true;
    if (dados.bank_id_valid) {
        bool ok = false;
        // "0341" becomes 341; a bank id that is no number becomes 0.
        const int n = QString::fromUtf8(dados.bank_id).trimmed().toInt(&ok);
        l->banco = ok ? n : 0;
    }
    if (dados.account_number_valid)
        l->numeroConta = QString::fromUtf8(dados.account_number);
    if (dados.account_type_valid)
        l->tipo = tipoConta(dados.account_type);
    return 0;
}

int aoLerLancamento(const OfxTransactionData dados, void *p)
{
    auto *l = static_cast<Leitura *>(p);
    TOFCItem item;
    if (dados.date_posted_valid)
        item.MovDate = dia(dados.date_posted);
    if (dados.amount_valid)
        item.Value = valor(dados.amount, l->foraDoIntervalo);
    if (dados.fi_id_valid)
        item.ID = QString::fromUtf8(dados.fi_id);
    if (dados.check_number_valid)
        item.Document = QString::fromUtf8(dados.check_number);
    if (dados.memo_valid)
        item.Desc = QString::fromUtf8(dados.memo);
    // Added even when fields are missing, because Process pairs items with the written dates by
    // position.
    l->itens.push_back(item);
    return 0;
}

int aoLerExtrato(const OfxStatementData dados, void *p)
{
    auto *l = static_cast<Leitura *>(p);
    l->extrato = true;
    if (dados.ledger_balance_valid) {
        l->saldo = valor(dados.ledger_balance, l->foraDoIntervalo);
        // A balance without a date clears the one left by an earlier statement.
        l->dataSaldo = dados.ledger_balance_date_valid ? dia(dados.ledger_balance_date) : QDate();
    }
    // the available balance comes after the ledger balance in the file: the last one stands
    if (dados.available_balance_valid) {
        l->saldo = valor(dados.available_balance, l->foraDoIntervalo);
        // Without a date of its own, the available balance keeps the ledger's.
        if (dados.available_balance_date_valid)
            l->dataSaldo = dia(dados.available_balance_date);
    }
    return 0;
}

} // namespace

bool TYMOFCReader::Process()
{
    m_itens.clear();
    const QFileInfo arquivo(OFCFile);
    if (OFCFile.isEmpty() || !arquivo.isFile() || !arquivo.isReadable())
        return false;
    silenciaBiblioteca();

    Leitura l;
    LibofxContextPtr contexto = libofx_get_new_context();
    if (!contexto)
        return false;
    ofx_set_account_cb(contexto, aoLerConta, &l);
    ofx_set_transaction_cb(contexto, aoLerLancamento, &l);
    ofx_set_statement_cb(contexto, aoLerExtrato, &l);
    const QByteArray caminho = QFile::encodeName(arquivo.absoluteFilePath());
    const int rc = libofx_proc_file(contexto, caminho.constData(), OFX);
    // Freed before the checks, so none of the returns below leaves the context behind.
    libofx_free_context(contexto);
    if (rc != 0 || !l.extrato || l.foraDoIntervalo)
        return false;
    // the opening balance: a sum beyond the money range refuses the file
    platform::Currency saldoInicial;
    try {
        platform::Currency soma;
        for (const TOFCItem &i : l.itens)
            soma += i.Value;
        // A final balance of 500 after movements of +200 and -50 gives an opening balance of 350.
        saldoInicial = l.saldo - soma;
    } catch (const std::overflow_error &) {
        return false;
    }

    QFile bruto(arquivo.absoluteFilePath());
    // If the file cannot be opened again, the text is empty and the library's dates stand.
    const QByteArray texto = bruto.open(QIODevice::ReadOnly) ? bruto.readAll() : QByteArray();
    const QStringList postados = valoresEscritos(texto, "DTPOSTED");
    // Positions can be paired only when the counts agree; with 3 dates for 2 items, every item
    // keeps the library's day.
    if (postados.size() == qsizetype(l.itens.size()))
        for (std::size_t i = 0; i < l.itens.size(); ++i)
            if (const QDate d = diaEscrito(postados.at(qsizetype(i))); d.isValid())
                l.itens[i].MovDate = d;
    const QStringList saldos = valoresEscritos(texto, "DTASOF");

    m_itens = std::move(l.itens);
    BankID = l.banco;
    AccountID = l.numeroConta;
    AccountType = l.tipo;
    FinalBalance = l.saldo;
    // The last DTASOF goes with the last balance, the one that stands; the library's date serves
    // only when the text has none.
    DataExtrato = !saldos.isEmpty()       ? saldos.last()
                  : l.dataSaldo.isValid() ? l.dataSaldo.toString(QStringLiteral("yyyyMMdd"))
                                          : QString();
    InitialBalance = saldoInicial;
    return true;
}

} // namespace tavil::backoffice

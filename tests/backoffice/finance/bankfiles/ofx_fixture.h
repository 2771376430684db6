/*
 * Builds the bytes of a small OFX statement for tests that need a file to import. The caller gives
 * the amounts, the memos, the day and the balance, and ExtratoOfx pastes them as they are between
 * fixed header and account tags.
 */
#pragma once

#include <vector>

#include <QByteArray>
#include <QDate>
#include <QString>

namespace tavil::test {

struct EntradaOfx
{
    // Goes straight into TRNAMT, so it must be in the file's own notation, such as -12.35 with a
    // point.
    QByteArray valor;
    // The header declares charset 1252, so the caller has to supply accented text already in that
    // encoding.
    QByteArray memo;
};

// A hand-written OFX 1.02 statement of bank 341, account "12345-6", every entry posted on `dia` at noon
// with the "[-3:BRT]" zone, and the final balance.
inline QByteArray ExtratoOfx(const std::vector<EntradaOfx> &entradas, const QDate &dia, const QString &saldo)
{
    const QByteArray d = dia.toString(QStringLiteral("yyyyMMdd")).toLatin1();
    QByteArray s = "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\nCHARSET:1252\n"
                   "COMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n\n<OFX>\n<SIGNONMSGSRSV1>\n<SONRS>\n"
                   "<STATUS>\n<CODE>0\n<SEVERITY>INFO\n</STATUS>\n<DTSERVER>" +
                   d +
                   "\n<LANGUAGE>POR\n</SONRS>\n</SIGNONMSGSRSV1>\n<BANKMSGSRSV1>\n<STMTTRNRS>\n<TRNUID>1\n"
                   "<STATUS>\n<CODE>0\n<SEVERITY>INFO\n</STATUS>\n<STMTRS>\n<CURDEF>BRL\n<BANKACCTFROM>\n"
                   "<BANKID>341\n<ACCTID>12345-6\n<ACCTTYPE>CHECKING\n</BANKACCTFROM>\n<BANKTRANLIST>\n"
                   "<DTSTART>" +
                   d + "\n<DTEND>" + d + "\n";
    // The ids run F1, F2 and so on, and start again at F1 in each statement.
    int n = 0;
    for (const EntradaOfx &e : entradas)
        s += "<STMTTRN>\n<TRNTYPE>OTHER\n<DTPOSTED>" + d + "120000[-3:BRT]\n<TRNAMT>" + e.valor + "\n<FITID>F" +
             QByteArray::number(++n) + "\n<MEMO>" + e.memo + "\n</STMTTRN>\n";
    s += "</BANKTRANLIST>\n<LEDGERBAL>\n<BALAMT>" + saldo.toLatin1() + "\n<DTASOF>" + d +
         "\n</LEDGERBAL>\n</STMTRS>\n</STMTTRNRS>\n</BANKMSGSRSV1>\n</OFX>\n";
    return s;
}

} // namespace tavil::test

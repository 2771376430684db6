// Cheque layouts, cheque printing with the slip station and the MICR reading.
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include "platform/core/program_folder.h"
#include "posprinter_test_support.h"
#include "shared/routines/text/numbers.h"
#include "standins/device_printer.h"

using namespace tavil::platform::posprinter;
using tavil::test::goldenHex;
using tavil::test::NoSleep;
using tavil::test::PtyPrinter;
using M = TFscPosPrinterModelo;

namespace {

// The MICR answer: a header, a status byte (not 0, which would end the read; bit 5 set is a read error),
// the code line and NUL.
struct Pergunta
{
    QByteArray consulta;
    std::function<QByteArray()> resposta;
};

// An Epson printer with a cheque station and MICR: the slip states answer in turn (the last one repeats).
tavil::test::PrinterReply chequeira(std::vector<char> estadosSlip, char info = 0x0A)
{
    // Both slip queries share this list and the counter below. The closures are copied into the
    // table and the table into the returned function, so plain values would leave each copy with
    // its own counter.
    auto slip = std::make_shared<std::vector<char>>(std::move(estadosSlip));
    auto vez = std::make_shared<size_t>(0);
    const std::vector<Pergunta> perguntas = {
        {QByteArray("\x10\x04\x01", 3), [] { return QByteArray("\x16"); }},
        {QByteArray("\x10\x04\x02", 3), [] { return QByteArray("\x12"); }},
        {QByteArray("\x10\x04\x04", 3), [] { return QByteArray("\x12"); }},
        {QByteArray("\x10\x04\x05", 3),
         [slip, vez] { return QByteArray(1, (*slip)[std::min(*vez, slip->size() - 1)]) + QByteArray(); }},
        {QByteArray("\x10\x04\x08\x01", 4),
         [slip, vez] {
             // The counter moves only here, so a \x10\x04\x05 query sent just before this one sees
             // the same state. Bit 2 is added to the listed state: 0x68 goes out as 0x6C and 0x08
             // as 0x0C.
             const char s = (*slip)[std::min(*vez, slip->size() - 1)];
             ++*vez;
             return QByteArray(1, char(s | 0x04));
         }},
        {"\x1d\x49\x42", [] { return QByteArray("_EPSON\0", 7); }},
        {"\x1d\x49\x41", [] { return QByteArray("1.0\0", 4); }},
        {"\x1d\x49\x43", [] { return QByteArray("TM-H6000\0", 9); }},
        {"\x1d\x49\x44", [] { return QByteArray("S1\0", 3); }},
        {"\x1d\x49\x32", [info] { return QByteArray(1, info); }},
        {"\x1c\x62", [] { return QByteArray("_\x40<23700000<0000000000>000000000000:\0", 39); }},
    };
    return [perguntas](const QByteArray &bloco) {
        // Matching the end lets a query be answered when other bytes precede it in the block. No
        // query is the ending of another, so at most one entry replies; an unknown block gets an
        // empty answer.
        QByteArray resposta;
        for (const Pergunta &p : perguntas)
            if (bloco.endsWith(p.consulta))
                resposta += p.resposta();
        return resposta;
    };
}

constexpr char kAguardando = 0x68; // bit 3 (waiting for the slip), bits 5 and 6 (not at its top nor bottom)
constexpr char kNoTopo = 0x08;     // bit 3, bit 5 clear: the slip reached its top

QString extenso(double v)
{
    return tavil::shared::Extenso(v).trimmed();
}

} // namespace

TEST(PosPrinterChequeTest, TheBuiltInLayouts)
{
    // An empty program folder keeps any installed file out of the result. The setting outlives the
    // test, hence the reset at its end.
    QTemporaryDir dir;
    tavil::platform::setProgramFolder(dir.path());
    TFscPosCheques cheques;
    EXPECT_EQ(cheques.FindPosCheque(237, true)->Nome, QStringLiteral("BRADESCO"));
    EXPECT_EQ(cheques.FindPosCheque(237, true)->Valor, QPoint(46, 67));
    // Bank 422 has no layout of its own: with true the lookup falls back to the default one, with
    // false it returns null.
    EXPECT_EQ(cheques.FindPosCheque(422, true)->Nome, QStringLiteral("ITAU UNIBANCO"));
    EXPECT_EQ(cheques.FindPosCheque(422, false), nullptr);
    EXPECT_EQ(cheques.FindPosCheque(1, false)->Nome, QStringLiteral("BANCO DO BRASIL"));
    EXPECT_EQ(cheques.Dimensao(), QPoint(154, 93));
    EXPECT_EQ(cheques.BancoPadrao(), 341);
    EXPECT_EQ(cheques.Count(), 9);
    tavil::platform::setProgramFolder(QString());
}

TEST(PosPrinterChequeTest, ALayoutFileReplacesTheTable)
{
    QTemporaryDir dir;
    const auto escrever = [&](const char *nome, const char *texto) {
        QFile f(dir.filePath(QString::fromLatin1(nome)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
        return f.fileName();
    };
    // Neither [0] nor [Outro] yields a bank, so even 237 resolves to the generic PADRAO layout
    // with code 0, while Dimensao still comes from the file.
    const QString vazio =
        escrever("vazio.ini", "[Cheque]\nDimensao=160,90\n[0]\nValor=1,1\n[Outro]\nValor=2,2\n");
    TFscPosCheques cheques(vazio);
    const TFscPosCheque *padrao = cheques.FindPosCheque(237, true);
    ASSERT_NE(padrao, nullptr);
    EXPECT_EQ(padrao->Nome, QStringLiteral("PADRAO"));
    EXPECT_EQ(padrao->CodBanco, 0);
    EXPECT_EQ(padrao->Extenso, QPoint(145, 60));
    EXPECT_EQ(cheques.BancoPadrao(), 0);
    EXPECT_EQ(cheques.Dimensao(), QPoint(160, 90));

    // [001] is read as bank 1, and a missing or non-numeric coordinate becomes 0: 120 gives (120,
    // 0) and x,7 gives (0, 7). Bank 999 has no section, so the default becomes 1 and an unknown
    // 237 resolves to UM.
    const QString outro =
        escrever("bancos.ini", "; comentario\n[cheque]\nBancoPadrao=999\n[001]\nnome=UM\nValor=120\n"
                               "[104]\nNome=CAIXA\nMes=x,7\n");
    cheques.SetFileName(outro);
    EXPECT_EQ(cheques.FindPosCheque(1, false)->Valor, QPoint(120, 0));
    EXPECT_EQ(cheques.FindPosCheque(104, false)->Mes, QPoint(0, 7));
    EXPECT_EQ(cheques.BancoPadrao(), 1);
    EXPECT_EQ(cheques.FindPosCheque(237, true)->Nome, QStringLiteral("UM"));
    // The path in the message is temporary, so only the two ends of the text are compared. A
    // failed change of file must also keep the earlier name, as checked after the catch.
    try {
        cheques.SetFileName(dir.filePath(QStringLiteral("nao-existe.ini")));
        FAIL();
    } catch (const EPosPrinterException &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Arquivo: ")));
        EXPECT_TRUE(e.message().endsWith(QStringLiteral(" não encontrado")));
    }
    EXPECT_EQ(cheques.FileName(), outro);
    EXPECT_THROW(cheques.GetObject(5), std::out_of_range);
}

TEST(PosPrinterChequeTest, AChequeReadByMicrPrintsAtTheLayoutOfTheBankItNames)
{
    NoSleep noSleep;
    QTemporaryDir dir;
    tavil::platform::setProgramFolder(dir.path());
    // Two rounds answer that the slip is awaited and the third that it has reached its top, so the
    // wait has to poll repeatedly.
    PtyPrinter pty(chequeira({kAguardando, kAguardando, kNoTopo}));
    QStringList log; // outlives the printer, which logs until it is gone
    std::vector<TFscPosOperacaoCheque> operacoes;
    TFscPosPrinter p;
    p.ValorExtenso = extenso;
    p.SetModelo(M::ppEscPosEpson);
    p.SetPorta(pty.devicePath());
    p.OnGravarLog = [&](const QString &t, bool &) { log << t; };
    p.OnAguardarCheque = [&](TFscPosPrinterStatus, TFscPosOperacaoCheque op, bool &) {
        operacoes.push_back(op);
    };
    p.Ativar();
    // Bank 1 is passed, but the MICR answer carries <237 after its header and status byte. The
    // reading wins, and both the log line and the page follow it.
    p.ImprimirCheque(1, 1234.5, QDate(2024, 3, 5), QStringLiteral("Fulano de Tal"),
                     QStringLiteral("Curitiba"), QStringLiteral("Ref. 1"), true, 30);
    const QByteArray recebido = pty.received();
    tavil::platform::setProgramFolder(QString());
    EXPECT_TRUE(log.contains(QStringLiteral("   Usando CodBanco 237, lido do CMC7")));
    ASSERT_FALSE(operacoes.empty());
    EXPECT_EQ(operacoes.front(), TFscPosOperacaoCheque::agcImpressao);
    EXPECT_EQ(operacoes.back(), TFscPosOperacaoCheque::agcConcluido);
    // the cheque was loaded with the MICR reading, then printed in page mode
    EXPECT_TRUE(recebido.contains(QByteArray("\x1c\x28\x66\x08\x00\x00\xff\x01\x01\x02\x01\x03\x00", 13)));
    // The golden file covers the stream from this marker to the end, leaving out the earlier
    // queries and the loading. An absent marker gives -1, which mid() would treat as the start of
    // the stream, hence the assertion.
    const qsizetype pagina = recebido.indexOf(QByteArray("\x1b\x4c\x1b\x54", 4));
    ASSERT_GE(pagina, 0);
    EXPECT_EQ(recebido.mid(pagina).toHex(' '), goldenHex(QStringLiteral("cheque_237_epson")).toHex(' '));
}

TEST(PosPrinterChequeTest, EjectingDuringTheWaitCancelsIt)
{
    NoSleep noSleep;
    PtyPrinter pty(chequeira({kAguardando}));
    std::vector<TFscPosOperacaoCheque> operacoes;
    TFscPosPrinter p;
    p.ValorExtenso = extenso;
    p.SetModelo(M::ppEscPosEpson);
    p.SetPorta(pty.devicePath());
    p.OnAguardarCheque = [&](TFscPosPrinterStatus, TFscPosOperacaoCheque op, bool &) {
        operacoes.push_back(op);
        // EjetarCheque runs inside the callback, while ImprimirCheque is still on the stack. The
        // single slip state never changes, so the slip never reaches its top and the cheque cannot
        // be printed first.
        if (op == TFscPosOperacaoCheque::agcSleep && operacoes.size() == 3)
            p.EjetarCheque();
    };
    p.Ativar();
    p.ImprimirCheque(341, 10, QDate(2024, 1, 2), QStringLiteral("X"), QStringLiteral("Y"), QString(), true,
                     10);
    const QByteArray recebido = pty.received();
    EXPECT_EQ(operacoes.back(), TFscPosOperacaoCheque::agcCancelado);
    EXPECT_TRUE(recebido.contains(QByteArray("\x10\x05\x03\x18", 4)));
    EXPECT_FALSE(recebido.contains(QByteArray("\x1b\x4c\x1b\x54", 4))) << "the cheque was printed";
}

TEST(PosPrinterChequeTest, WithoutAChequeStation)
{
    NoSleep noSleep;
    // 0x02 differs from the default 0x0A in bit 3 alone; with that bit clear, printing and reading
    // a cheque are both refused, each with its own message.
    PtyPrinter pty(chequeira({kAguardando}, 0x02));
    TFscPosPrinter p;
    p.SetModelo(M::ppEscPosEpson);
    p.SetPorta(pty.devicePath());
    p.Ativar();
    try {
        p.ImprimirCheque(1, 10, QDate(2024, 1, 2), QStringLiteral("X"), QStringLiteral("Y"), QString(), false,
                         10);
        FAIL();
    } catch (const EPosPrinterException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Sem Impressora de Cheques"));
    }
    try {
        p.LerCMC7(false, 0);
        FAIL();
    } catch (const EPosPrinterException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Sem leitor MICR"));
    }
}

TEST(PosPrinterChequeTest, TheMicrAnswer)
{
    // Blanks are dropped from the code line, so <237 0000 becomes <2370000. Status 0x20 has bit 5
    // set and yields an empty reading, as does the unknown header X. An answer opening with = is
    // kept whole, while 7* loses its header and status byte.
    const struct
    {
        QByteArray resposta;
        QByteArray leitura;
    } casos[] = {
        {QByteArray("_\x40 <237 0000<0000>\0", 19), "<2370000<0000>"},
        {QByteArray("_\x20<237>\0", 8), ""},
        {QByteArray("=12=34\0", 7), "=12=34"},
        {QByteArray("7*\x40=99\0", 7), "=99"},
        {QByteArray("X123\0", 5), ""},
    };
    for (const auto &c : casos) {
        const QByteArray resposta = c.resposta;
        PtyPrinter pty([resposta](const QByteArray &b) { return b == "\x1c\x62" ? resposta : QByteArray(); });
        TFscPosPrinter p;
        p.SetModelo(M::ppEscPosEpson);
        p.SetPorta(pty.devicePath());
        p.Ativar();
        EXPECT_EQ(p.LeituraCheque(), c.leitura) << c.resposta.toHex(' ').constData();
    }
    // The bank is the three digits after the opening <; a line too short to hold them gives 0.
    EXPECT_EQ(BancoDoCMC7("<23712345<0000>"), 237);
    EXPECT_EQ(BancoDoCMC7("<1"), 0);
}

TEST(PosPrinterChequeTest, OneTextAtAPointOfTheCheque)
{
    NoSleep noSleep;
    PtyPrinter pty(chequeira({kAguardando}));
    TFscPosPrinter p;
    p.SetModelo(M::ppEscPosEpson);
    p.SetPorta(pty.devicePath());
    p.Ativar();
    // The wait of 10 seconds travels as 0x64, that is 100 tenths of a second.
    p.ImprimirTextoCheque(154, 93, QStringLiteral("<n>Pago</n>"), false, 10);
    const QByteArray recebido = pty.received();
    // the slip is awaited for ten seconds, then the text goes 1 unit from the far corner (5 and 6 dots)
    EXPECT_TRUE(recebido.contains(QByteArray("\x1b\x3d\x01\x1b\x66\x00\x64\x1b\x4a\x00", 10)));
    // Positions are sent low byte first, and their zero bytes are why the length is given
    // explicitly. <n> sets print mode 08 and its closing tag returns it to 00.
    const QByteArray texto = QByteArray("\x1b\x24\x05\x00\x1d\x24\x06\x00", 8) + "\x1b!\x08Pago" +
                             QByteArray("\x1b!\x00\n\x1b\x0c\x1bS\x0c", 9);
    EXPECT_TRUE(recebido.endsWith(texto)) << recebido.toHex(' ').constData();
}

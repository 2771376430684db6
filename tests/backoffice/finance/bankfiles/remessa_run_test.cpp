/*
 * Runs whole wallets against a test database and checks what each run leaves behind: the file on
 * disk, the marks on the entries, the stored remittance number, the audit rows and the wallet row
 * handed back to the caller. A test adds a wallet with its three titles, loads it as a row,
 * generates the file and then reads the database and the folder again. Wallet n owns the entries n
 * * 10 + 1 (single), + 2 (grouped) and + 3 (write-off request), which is how the tables of cases
 * find their own rows. Cases of one test share the database and the program folder, so their order
 * matters wherever two of them write into the same bank's folder. Failures, refusals and
 * cancellations are checked by the absence of all those effects.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <QDir>
#include <QFile>

#include "backoffice/finance/bankfiles/remittance/remessa_carteira.h"
#include "platform/core/cp1252.h"
#include "remessa_db_fixture.h"

using namespace tavil;
using namespace tavil::backoffice::bankfiles;
using namespace Qt::StringLiterals;

namespace {

class RemessaRun : public test::RemessaDbTest
{
protected:
    // Loads a fresh row for each run and drops it afterwards. A run writes its status, path and
    // counts into the row it is given, so tests that check those fields call GerarArquivoCarteira
    // with a row of their own instead.
    TRemessaGerada gera(int idCtaCart, const TOpcoesRemessa &o)
    {
        TLinhaCarteira l = linha(idCtaCart);
        return GerarArquivoCarteira(conexao(), l, LeEmitenteRemessa(conexao()), o);
    }

    // Decodes as Latin-1 so that one byte is one character and the offsets used by the tests are
    // byte columns counted from zero: mid(157, 6) is columns 158 to 163. The checks are EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    static QStringList linhasDoArquivo(const QString &caminho, int largura = 240)
    {
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        QStringList linhas;
        for (const QByteArray &l : bytes.split('\n')) {
            // The piece after the final line feed is empty and is not a record. A blank record in
            // the middle would still hold its carriage return and fail the width check.
            if (l.isEmpty())
                continue;
            EXPECT_TRUE(l.endsWith('\r'));
            // The carriage return is still attached here, hence one more than the record's width;
            // a 240-column record has 241 bytes.
            EXPECT_EQ(l.size(), largura + 1);
            linhas << QString::fromLatin1(l.chopped(1));
        }
        return linhas;
    }

    // The fixture's single and grouped entries of the wallet `base` / 10 marked sent with the server's day.
    static void entradasMarcadas(int base)
    {
        EXPECT_EQ(
            le(u"select INV_TRANSMIT || ' ' || DT_TRANSMIT from TB_CTAREC_BOLETO where ID_CTAREC = %1"_s.arg(
                base + 1)),
            u"S 2026-12-31");
        EXPECT_EQ(
            le(u"select INV_TRANSMIT || ' ' || DT_TRANSMIT from TB_CTAREC_AGRUPA_BOLETO where ID_RECAGRUPA = %1"_s
                   .arg(base + 2)),
            u"S 2026-12-31");
    }

    // A folder that was never created gives an empty list, so the tests for "nothing written" hold
    // whether or not the run got as far as creating the folder.
    QStringList arquivosDe(const QString &banco) const
    {
        return QDir(QDir(programa()).filePath(banco)).entryList(QDir::Files, QDir::Name);
    }
};

} // namespace

// One run per path over the same fixture: the bank's file name, 240 columns and CR LF, Windows-1252, the
// sequence 41 + 1 in the headers and stored, the single and grouped titles marked with the server date, the
// write-off request written as "02" and removed, the audit rows of type 40.
TEST_F(RemessaRun, EveryPathWritesItsFileAndMarksItsTitles)
{
    struct Caso
    {
        const char *banco;
        const char *tipoCart;
        const char *cnab;
        const char *pasta;
        const char *arquivo;
        // Rows of type 40 that mention the file's path. One of them is always the "wallet
        // name=path" row checked on its own below; where the count is 2, another row names the
        // path as well.
        int auditorias;
    };
    // The two rows of bank 041 must stay in this order: they share a folder and a day, so the
    // first takes 311226.240 and the second finds it there and becomes 311226.bak. The 311226 in
    // the names is day, month and two-digit year of 2026-12-31.
    const Caso casos[] = {
        {"748", "1", "240", "SICREDI", "12345D31.CRM", 1},
        {"341", "1", "240", "ITAU", "311226.TXT", 1},
        {"001", "1", "240", "BB", "311226.TXT", 2},
        {"033", "1", "240", "SANTANDER", "311226.TXT", 2},
        {"237", "CNAB 240", "240", "BRADESCO", "CB311201.REM", 2},
        {"756", "1", "240", "SICOOB", "311226.TXT", 2},
        {"041", "1", "240", "BANRISUL", "311226.240", 1},
        {"041", "CNAB 240 - Layout 103", "240", "BANRISUL", "311226.bak", 1},
        {"085", "1", "240", "AILOS", "311226.TXT", 1},
        {"133", "CNAB 240", "240", "CRESOL", "31122601.REM", 2},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.banco) + " " + c.tipoCart);
        const int id = addCarteira(++n, c.banco, c.tipoCart, c.cnab, "1");
        // Read before the run, so it counts two entries to send and one write-off request. The
        // file therefore holds 2 + 1 = 3 titles, and the same row must show zero pending
        // afterwards.
        TLinhaCarteira l = linha(id);
        EXPECT_EQ(l.QtdBoletos, 2);
        EXPECT_EQ(l.QtdBaixar, 1);
        EXPECT_TRUE(l.Gerar);
        const TRemessaGerada r = GerarArquivoCarteira(conexao(), l, LeEmitenteRemessa(conexao()), opcoes());
        // ASSERT ends the whole test, not just this case, since everything below reads the file
        // that should have been written.
        ASSERT_EQ(r.Resultado, TResultadoRemessa::Gerado) << r.Mensagem.toStdString();
        const QString esperado =
            QDir(programa()).filePath(QString::fromLatin1(c.pasta) + u'/' + QLatin1String(c.arquivo));
        EXPECT_EQ(r.Caminho, esperado);
        EXPECT_EQ(l.Status, u"Gerado");
        EXPECT_EQ(l.CaminhoNormal, esperado);
        EXPECT_EQ(l.QtdBoletos, 0);
        const QStringList linhas = linhasDoArquivo(esperado);
        EXPECT_EQ(r.Titulos, 3);
        // The stored number was 41. The new one stands in columns 158-163 of the file header and,
        // with eight digits, in columns 184-191 of the batch header.
        EXPECT_EQ(linhas[0].mid(157, 6), u"000042");
        EXPECT_EQ(linhas[1].mid(183, 8), u"00000042");
        // Columns 24-29 of the file trailer count every record, headers and trailers included.
        EXPECT_EQ(linhas.last().mid(23, 6).toInt(), linhas.size());
        // The write-off request is the third title: its segment P carries "02".
        QStringList movimentos;
        for (const QString &x : linhas)
            if (x.mid(13, 1) == u"P")
                movimentos << x.mid(15, 2);
        EXPECT_EQ(movimentos.join(u' '), u"01 01 02");
        // The fine line in Windows-1252 ("ó" is one byte), normalised by Ailos and Cresol.
        QFile f(esperado);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const bool normaliza =
            QLatin1String(c.banco) == QLatin1String("085") || QLatin1String(c.banco) == QLatin1String("133");
        // The placeholder is removed and the amount appended, which leaves two blanks before "R$";
        // 2 percent of 150,00 is 3,00. The escape in the second text ends at the "s" because that
        // is no hexadecimal digit; a letter from a to f there would be swallowed into it.
        EXPECT_TRUE(f.readAll().contains(normaliza ? "APOS VENCIMENTO MULTA  R$ 3,00"
                                                   : "Ap\xF3s vencimento multa  R$ 3,00"));

        const int base = n * 10;
        entradasMarcadas(base);
        // The write-off title keeps its earlier transmission date: only its request row is
        // consumed, and the entry is not marked again.
        EXPECT_EQ(le(u"select DT_TRANSMIT from TB_CTAREC_BOLETO where ID_CTAREC = %1"_s.arg(base + 3)),
                  u"02/03/2024");
        EXPECT_EQ(le(u"select count(*) from TB_CTAREC_ADIC where ID_CTAREC = %1"_s.arg(base + 3)), u"0");
        EXPECT_EQ(le(u"select NUM_REMESSA from TB_BANCO_CARTEIRA where ID_CTA_CART = %1"_s.arg(id)), u"42");
        EXPECT_EQ(
            le(u"select count(*) from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 40 and ID_FUNCIONARIO = 7 "
               "and DESCRICAO containing '%1'"_s.arg(esperado)),
            QString::number(c.auditorias));
        EXPECT_EQ(
            le(u"select count(*) from TB_FUNC_AUDITORIA_SIS where cast(DESCRICAO as varchar(300)) = '%1'"_s
                   .arg(l.Carteira.Nome + u'=' + esperado)),
            u"1");
        // Nothing is left to send.
        EXPECT_EQ(gera(id, opcoes()).Resultado, TResultadoRemessa::NadaEncontrado);
    }
    // Both files of the two 041 wallets are still there: the second run did not overwrite the
    // first.
    EXPECT_EQ(arquivosDe(u"BANRISUL"_s), (QStringList{u"311226.240"_s, u"311226.bak"_s}));
}

// The Sicredi file of the fixture's three titles, derived field by field from the layout tables: the CPF
// customer's boleto, the CNPJ customer's grouped boleto and the write-off request ("02" in P and R, "01" in
// Q), in bank-number order.
TEST_F(RemessaRun, SicrediRunEqualsTheHandDerivedFile)
{
    const int id = addCarteira(1, "748", "1", "240", "1");
    const TRemessaGerada r = gera(id, opcoes());
    ASSERT_EQ(r.Resultado, TResultadoRemessa::Gerado);
    const auto sp = [](int n) { return QString(n, u' '); };
    const auto zs = [](int n) { return QString(n, u'0'); };
    const QString loja = u"LOJA TAVIL LTDA"_s + sp(15);
    // Segment P of a title: sequence, movement, bank number, document, due date, value in cents, issue date.
    const auto p = [&](const char *seq, const char *mov, const char *nn, const char *doc, const char *vencto,
                       const char *valor, const char *emissao) {
        const QString d = QString::fromLatin1(doc);
        return u"74800013"_s + QLatin1String(seq) + u"P "_s + QLatin1String(mov) + u"00718"_s + u" "_s +
               u"0000000123456"_s + u" "_s + QLatin1String(nn) + u"00000000000"_s + u"11122"_s + d +
               sp(15 - d.size()) + QLatin1String(vencto) + QLatin1String(valor) + u"00000"_s + u" "_s +
               u"DMN"_s + QLatin1String(emissao) + u"2"_s + zs(8) + u"000000000000300"_s + u"0"_s + zs(53) +
               zs(25 - d.size()) + d + u"3001060"_s + u"09"_s + zs(10) + u" "_s;
    };
    // The payer's number fills 15 digits after its type: type 1 with the CPF as 000012345678909,
    // type 2 with the CNPJ as 098765432000110. The movement stays 01 even for the write-off, so it
    // is not an argument.
    const auto q = [&](const char *seq, const char *insc, const char *doc, const char *nome,
                       const char *endereco, const char *bairro, const char *cep, const char *cidade) {
        // Pads by byte count, which equals the character count only for plain ASCII, as all the
        // names here are. A text longer than its field would get no padding and make the row too
        // wide, which the width check below reports.
        const auto l = [](const char *t, int n) {
            return QLatin1String(t) + QString(n - int(qstrlen(t)), u' ');
        };
        return u"74800013"_s + QLatin1String(seq) + u"Q 01"_s + QLatin1String(insc) + QLatin1String(doc) +
               l(nome, 40) + l(endereco, 40) + l(bairro, 15) + QLatin1String(cep) + l(cidade, 15) + u"SC"_s +
               u"0"_s + zs(15) + sp(40) + u"000"_s + sp(28);
    };
    // The fine starts on the day after the due date (10052024 gives 11052024) and its rate is
    // written as 000000000000200, two decimals implied. The instruction line is right-aligned in
    // 40 columns: the 30 characters of the first title's text follow 10 blanks.
    const auto rr = [&](const char *seq, const char *mov, const char *multaData, const QString &linha) {
        return u"74800013"_s + QLatin1String(seq) + u"R "_s + QLatin1String(mov) + u"0"_s + zs(23) + u"0"_s +
               zs(23) + u"2"_s + QLatin1String(multaData) + u"000000000000200"_s + sp(10) +
               sp(40 - linha.size()) + linha + sp(40) + sp(20) + zs(8) + u"000"_s + u"00000"_s + u" "_s +
               zs(12) + sp(2) + u"0"_s + sp(9);
    };
    // Thirteen records: file header, batch header, three titles of P, Q and R, batch trailer and
    // file trailer. The batch trailer counts 11, the nine segments plus its own header and
    // trailer, and the file trailer counts 1 batch and 13 records. Names and addresses are upper
    // case without accents, while the instruction line keeps its "ó". The fines are 2 percent of
    // 150,00, 300,00 and 80,00, that is 3,00, 6,00 and 1,60.
    const QStringList esperado = {
        u"74800000"_s + sp(9) + u"2"_s + u"12345678000195"_s + sp(20) + u"00718"_s + u" "_s +
            u"0000000123456"_s + u" "_s + loja + u"SICREDI"_s + sp(23) + sp(10) + u"1"_s + u"31122026"_s +
            u"102030"_s + u"000042"_s + u"081"_s + u"01600"_s + sp(69),
        u"74800011R01"_s + sp(2) + u"040"_s + u" "_s + u"2"_s + u"012345678000195"_s + sp(20) + u"00718"_s +
            u" "_s + u"0000000123456"_s + u" "_s + loja + sp(80) + u"00000042"_s + u"31122026"_s + zs(8) +
            sp(33),
        p("00001", "01", "748000011", "11/01", "10052024", "000000000015000", "10042024"),
        q("00002", "1", "000012345678909", "JOSE DA SILVA", "RUA DAS FLORES 10", "CENTRO", "89000000",
          "BLUMENAU"),
        rr("00003", "01", "11052024", u"Após vencimento multa  R$ 3,00"_s),
        p("00004", "01", "748000012", "912", "20052024", "000000000030000", "12042024"),
        q("00005", "2", "098765432000110", "COMERCIO BETA LTDA", "AV BRASIL 200", "AMERICA", "89200000",
          "JOINVILLE"),
        rr("00006", "01", "21052024", u"Após vencimento multa  R$ 6,00"_s),
        p("00007", "02", "748000013", "13/02", "01042024", "000000000008000", "01032024"),
        q("00008", "1", "000012345678909", "JOSE DA SILVA", "RUA DAS FLORES 10", "CENTRO", "89000000",
          "BLUMENAU"),
        rr("00009", "02", "02042024", u"Após vencimento multa  R$ 1,60"_s),
        u"74800015"_s + sp(9) + u"000011"_s + u"000000"_s + zs(17) + zs(69) + sp(8) + sp(117),
        u"74899999"_s + sp(9) + u"000001"_s + u"000013"_s + u"000000"_s + sp(205),
    };
    QFile f(r.Caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = platform::fromCp1252(f.readAll());
    const QStringList linhas = texto.split(u"\r\n"_s, Qt::SkipEmptyParts);
    // Must stop the test on a difference, because the loop indexes both lists with the same
    // counter.
    ASSERT_EQ(linhas.size(), esperado.size());
    for (int i = 0; i < linhas.size(); ++i) {
        // Checks the hand-built row as well, so a slip in the expected text is told apart from a
        // wrong record in the file.
        EXPECT_EQ(esperado[i].size(), 240) << "esperado " << i;
        EXPECT_EQ(linhas[i], esperado[i]) << "linha " << i;
    }
}

// The payer's address by layout: the engine's banks and the Itaú, Bradesco and Banco do Nordeste 400-column
// files write the billing address (the CPF customer's), the other files the registration address. A delivery
// address, or a billing row without a street, is no billing address (the CNPJ customer's stays its own).
TEST_F(RemessaRun, PayerAddressOfEachLayout)
{
    struct Caso
    {
        const char *banco;
        const char *tipoCart;
        const char *cnab;
        const char *carteira;
        // True where the file must show the billing address of the CPF customer, false where it
        // must show the registration address.
        bool cobranca;
    };
    const Caso casos[] = {
        {"748", "1", "240", "1", false},        {"001", "1", "240", "1", false},
        {"104", "1", "240", "SIGCB CR", false}, {"341", "1", "400", "109", true},
        {"001", "2", "400", "17-019", false},   {"033", "101 - Com registro", "400", "ECR", false},
        {"104", "1", "400", "SIGCB SR", false}, {"237", "CNAB 400", "400", "09", true},
        {"004", "1", "400", "1", true},         {"422", "CNAB 400", "400", "1", true},
    };
    // Address type 1 with a street: this is the row that the billing layouts must pick up for
    // customer 9001.
    exec("insert into TB_CLI_END_CMPL (ID_CLI_END_CMPL, ID_CLIENTE, ID_TIPOEND, END_CEP, END_TIPO, "
         "END_LOGRAD, END_NUMERO, END_BAIRRO, END_COMPLE, ID_CIDADE) values (9101, 9001, 1, '89010-100', "
         "'Rua', 'das Acácias', '55', 'Garcia', 'Sala 2', 9002)");
    // Type 2 must be ignored by all layouts; its street name would show up as "ENTREGA" in the
    // file.
    exec("insert into TB_CLI_END_CMPL (ID_CLI_END_CMPL, ID_CLIENTE, ID_TIPOEND, END_CEP, END_TIPO, "
         "END_LOGRAD, END_NUMERO, END_BAIRRO, ID_CIDADE) values (9102, 9002, 2, '89001-000', 'Rua', "
         "'da Entrega', '1', 'Velha', 9001)");
    // Type 1, but the street is only blanks, so a test for an empty string without trimming would
    // wrongly accept it. Customer 9002 must keep "BRASIL" from its own registration in every file.
    exec("insert into TB_CLI_END_CMPL (ID_CLI_END_CMPL, ID_CLIENTE, ID_TIPOEND, END_CEP, END_LOGRAD, "
         "ID_CIDADE) values (9103, 9002, 1, '89002-000', '  ', 9001)");
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.banco) + " " + c.carteira);
        const int id = addCarteira(++n, c.banco, c.tipoCart, c.cnab, c.carteira, "1234-5");
        const TRemessaGerada r = gera(id, opcoes());
        ASSERT_EQ(r.Resultado, TResultadoRemessa::Gerado) << r.Mensagem.toStdString();
        QFile f(r.Caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Some layouts write capitals and others keep the text as typed; folding the whole file to
        // upper case lets one comparison serve both.
        const QString texto = platform::fromCp1252(f.readAll()).toUpper();
        EXPECT_EQ(texto.contains(u"DAS AC"_s), c.cobranca); // with or without its accent
        // Together with the check above this makes the two addresses exclusive: a file holding
        // both, or neither, fails one of the two.
        EXPECT_EQ(texto.contains(u"DAS FLORES"_s), !c.cobranca);
        EXPECT_TRUE(texto.contains(u"BRASIL"_s));
        EXPECT_FALSE(texto.contains(u"ENTREGA"_s));
    }
}

// A trigger failing the second title's mark: everything rolled back, NUM_REMESSA and the folder as before.
TEST_F(RemessaRun, FailureMidRunRollsEverythingBack)
{
    const int id = addCarteira(1, "341", "1", "240", "109");
    // The trigger divides by zero only when a grouped entry is set to 'S', so other updates of the
    // table still pass. The failure thus strikes inside the marking step, when the run already has
    // work to undo.
    exec("create or alter trigger TR_TESTE_FALHA_MARCA for TB_CTAREC_AGRUPA_BOLETO active before update as "
         "declare variable x integer; begin if (new.INV_TRANSMIT = 'S') then x = 1 / 0; end");
    // EXPECT and not ASSERT: if the run did not throw, the test must still go on to drop the
    // trigger.
    EXPECT_ANY_THROW(gera(id, opcoes()));
    exec("drop trigger TR_TESTE_FALHA_MARCA");
    EXPECT_EQ(le("select NUM_REMESSA from TB_BANCO_CARTEIRA where ID_CTA_CART = 9001"), u"41");
    EXPECT_EQ(le("select INV_TRANSMIT from TB_CTAREC_BOLETO where ID_CTAREC = 11"), u"N");
    // The write-off request is back too, so the next run can send it again.
    EXPECT_EQ(le("select count(*) from TB_CTAREC_ADIC where ID_CTAREC = 13"), u"1");
    EXPECT_EQ(le("select count(*) from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 40"), u"0");
    EXPECT_TRUE(arquivosDe(u"ITAU"_s).isEmpty()) << arquivosDe(u"ITAU"_s).join(u',').toStdString();
}

// The diagnostic question answered No: the run is undone like a failure and its file removed.
TEST_F(RemessaRun, DiagnosticNoRollsBack)
{
    const int id = addCarteira(1, "756", "1", "240", "1");
    TOpcoesRemessa o = opcoes();
    // Answers the question put before the data are kept. Unlike a database failure, a No does not
    // throw: the run returns Cancelado with a message, and the checks below find the database and
    // folder as they were.
    o.ConfirmaGravacao = [] { return false; };
    const TRemessaGerada r = gera(id, o);
    EXPECT_EQ(r.Resultado, TResultadoRemessa::Cancelado);
    EXPECT_EQ(r.Mensagem, u"Não foi possível gravar os dados.");
    EXPECT_EQ(le("select INV_TRANSMIT from TB_CTAREC_BOLETO where ID_CTAREC = 11"), u"N");
    EXPECT_EQ(le("select NUM_REMESSA from TB_BANCO_CARTEIRA where ID_CTA_CART = 9001"), u"41");
    EXPECT_TRUE(arquivosDe(u"SICOOB"_s).isEmpty());
}

// Without a clock of its own the run takes the database server's date for the marks and the file name.
TEST_F(RemessaRun, ServerDateByDefault)
{
    const int id = addCarteira(1, "341", "1", "240", "109");
    TOpcoesRemessa o = opcoes();
    // Removes the fixed clock that the options of the other tests carry, so the expected values
    // can no longer be literals and are computed by the database itself.
    o.Relogio = nullptr;
    const TRemessaGerada r = gera(id, o);
    ASSERT_EQ(r.Resultado, TResultadoRemessa::Gerado);
    EXPECT_EQ(le("select count(*) from TB_CTAREC_BOLETO where ID_CTAREC = 11 and DT_TRANSMIT = current_date"),
              u"1");
    // Builds day, month and two-digit year in SQL from the same clock the run uses, not from the
    // machine running the test. The lpad keeps leading zeros, and characters 3 and 4 of the year
    // turn 2026 into 26.
    const QString hoje =
        le("select lpad(extract(day from current_date), 2, '0') || lpad(extract(month from current_date), 2, "
           "'0') || "
           "substring(cast(extract(year from current_date) as varchar(4)) from 3 for 2) from RDB$DATABASE");
    EXPECT_EQ(arquivosDe(u"ITAU"_s), QStringList{hoje + u".TXT"_s});
}

// Three runs on one day keep three files; re-creating the period keeps the transmission dates.
TEST_F(RemessaRun, RunsOfOneDayKeepTheirFilesAndRecreationKeepsDates)
{
    const int id = addCarteira(1, "341", "1", "240", "109");
    for (int i = 0; i < 3; ++i) {
        // Makes the single entry pending again, since otherwise the second run would find nothing.
        // The first run sends all three titles, the next two only this one, and each still takes a
        // number: 41 becomes 44.
        exec("update TB_CTAREC_BOLETO set INV_TRANSMIT = 'N' where ID_CTAREC = 11");
        EXPECT_EQ(gera(id, opcoes()).Resultado, TResultadoRemessa::Gerado);
    }
    // The first file keeps the plain name, the second of the day becomes .bak and the third gets
    // its ordinal, _3.bak.
    EXPECT_EQ(arquivosDe(u"ITAU"_s), (QStringList{u"311226.TXT"_s, u"311226.bak"_s, u"311226_3.bak"_s}));
    EXPECT_EQ(le("select NUM_REMESSA from TB_BANCO_CARTEIRA where ID_CTA_CART = 9001"), u"44");

    // A date inside the period but different from the run's own day; with the same day, an
    // overwritten date would go unnoticed.
    exec("update TB_CTAREC_BOLETO set DT_TRANSMIT = '2026-12-20' where ID_CTAREC = 11");
    TOpcoesRemessa o = opcoes(TModoRemessa::RecriarPeriodo);
    o.Inicio = QDate(2026, 12, 1);
    o.Fim = QDate(2026, 12, 31);
    const TRemessaGerada r = gera(id, o);
    ASSERT_EQ(r.Resultado, TResultadoRemessa::Gerado);
    // The single entry (20 December) and the grouped one (31 December) fall in the period. The
    // write-off title was transmitted in March 2024 and its request is gone, so it is not counted.
    EXPECT_EQ(r.Titulos, 2);
    EXPECT_EQ(le("select DT_TRANSMIT from TB_CTAREC_BOLETO where ID_CTAREC = 11"), u"20/12/2026");

    o.Inicio = QDate(2025, 1, 1);
    o.Fim = QDate(2025, 1, 31);
    TLinhaCarteira l = linha(id);
    // Leftovers of an earlier success are planted in the row to prove that an empty run clears the
    // path and resets the status, so the row cannot point to a file this run did not write.
    l.Status = u"Gerado"_s;
    l.CaminhoNormal = u"x"_s;
    const TRemessaGerada vazio = GerarArquivoCarteira(conexao(), l, LeEmitenteRemessa(conexao()), o);
    EXPECT_EQ(vazio.Resultado, TResultadoRemessa::NadaEncontrado);
    EXPECT_EQ(vazio.Mensagem, u"Nenhum boleto encontrado, no período informado, para "_s + l.Carteira.Nome);
    EXPECT_EQ(l.Status, u"Não gerado");
    EXPECT_TRUE(l.CaminhoNormal.isEmpty());
}

// An empty run gives a result and a message with the wallet's name, and creates no file. All three
// sources of titles have to be emptied first: marking the single and grouped entries is not
// enough, because a write-off request alone is also something to send.
TEST_F(RemessaRun, NothingPendingNamesTheWallet)
{
    const int id = addCarteira(1, "756", "1", "240", "1");
    exec("update TB_CTAREC_BOLETO set INV_TRANSMIT = 'S'");
    exec("update TB_CTAREC_AGRUPA_BOLETO set INV_TRANSMIT = 'S'");
    exec("delete from TB_CTAREC_ADIC");
    const TRemessaGerada r = gera(id, opcoes());
    EXPECT_EQ(r.Resultado, TResultadoRemessa::NadaEncontrado);
    EXPECT_EQ(r.Mensagem, u"Nenhum boleto pendente para Banco 756 (Conta: 12345-6)");
    EXPECT_TRUE(arquivosDe(u"SICOOB"_s).isEmpty());
}

// Sicredi's eleventh file of a day is refused and nothing is marked; a title without its payer's row is
// left out, named, and not marked.
TEST_F(RemessaRun, RefusedNameAndTitleWithoutPayer)
{
    const int id = addCarteira(1, "748", "1", "240", "1");
    QDir().mkpath(QDir(programa()).filePath(u"SICREDI"_s));
    // These are the ten names available for one day, CRM, RM2 to RM9 and RM0. Empty files are
    // enough, as it is their existence that takes the name.
    for (const QString &ext : {u"CRM"_s, u"RM2"_s, u"RM3"_s, u"RM4"_s, u"RM5"_s, u"RM6"_s, u"RM7"_s, u"RM8"_s,
                               u"RM9"_s, u"RM0"_s}) {
        QFile f(QDir(programa()).filePath(u"SICREDI/12345D31."_s + ext));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    TRemessaGerada r = gera(id, opcoes());
    EXPECT_EQ(r.Resultado, TResultadoRemessa::Recusado);
    EXPECT_EQ(le("select INV_TRANSMIT from TB_CTAREC_BOLETO where ID_CTAREC = 11"), u"N");
    EXPECT_EQ(le("select NUM_REMESSA from TB_BANCO_CARTEIRA where ID_CTA_CART = 9001"), u"41");

    // Clears the folder so that the name is free again; otherwise the second run would be refused
    // for the same reason as the first.
    QDir(QDir(programa()).filePath(u"SICREDI"_s)).removeRecursively();
    // No customer 8888 exists, so the title loses its payer while its entry stays pending.
    exec("update TB_CONTA_RECEBER set ID_CLIENTE = 8888 where ID_CTAREC = 11");
    r = gera(id, opcoes());
    ASSERT_EQ(r.Resultado, TResultadoRemessa::Gerado);
    EXPECT_EQ(r.Titulos, 2);
    // The title left out is named by bank number and document. The run still succeeds with the
    // other two, and the entry stays 'N', so it can go out once the payer is there.
    EXPECT_EQ(r.SemSacado, QStringList{u"748000011 (documento 11/01)"_s});
    EXPECT_EQ(le("select INV_TRANSMIT from TB_CTAREC_BOLETO where ID_CTAREC = 11"), u"N");
}

// A bank and layout without a writer end in SemCaminho, a result of its own and not an exception,
// and leave the entries pending for whatever does handle them.
TEST_F(RemessaRun, WalletsOfOtherLayoutsAreNotWrittenHere)
{
    const int id = addCarteira(1, "999", "1", "400", "1");
    const TRemessaGerada r = gera(id, opcoes());
    EXPECT_EQ(r.Resultado, TResultadoRemessa::SemCaminho);
    EXPECT_EQ(le("select INV_TRANSMIT from TB_CTAREC_BOLETO where ID_CTAREC = 11"), u"N");
}

// Two stations running one wallet: the second waits for the first's lock, then finds nothing pending.
TEST_F(RemessaRun, TwoConnectionsSendTheWalletOnce)
{
    const int id = addCarteira(1, "001", "1", "240", "17-019");
    // Both threads start from a copy of this row, which still shows titles to send. The second run
    // must therefore look again after getting the lock and not rely on the counts it was given.
    const TLinhaCarteira inicial = linha(id);
    const TEmitenteRemessa loja = LeEmitenteRemessa(conexao());
    auto &tdb = test::TestDatabase::instance();

    std::mutex m;
    std::condition_variable cv;
    bool primeiroEscrevendo = false;
    bool liberaPrimeiro = false;
    TRemessaGerada r1, r2;
    std::thread primeiro([&] {
        // Each thread opens its own connection, as two stations would; the lock only separates
        // different transactions.
        auto c = tdb.connect();
        TLinhaCarteira l = inicial;
        TOpcoesRemessa o = opcoes();
        o.Progresso = [&](int feitos, int) {
            // Stops the first run at its first progress call, before any title is done, with its
            // transaction open and the wallet locked. Later calls return at once.
            if (feitos != 0)
                return;
            std::unique_lock lock(m);
            primeiroEscrevendo = true;
            cv.notify_all();
            // Waiting gives the mutex back, so the main thread can see the first flag and set the
            // second. The condition guards against spurious wake-ups and against a notification
            // sent before the wait began.
            cv.wait(lock, [&] { return liberaPrimeiro; });
        };
        r1 = GerarArquivoCarteira(*c, l, loja, o);
    });
    {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return primeiroEscrevendo; });
    }
    std::thread segundo([&] {
        auto c = tdb.connect();
        TLinhaCarteira l = inicial;
        r2 = GerarArquivoCarteira(*c, l, loja, opcoes());
    });
    // The second run must really be waiting on the lock before the first is released; otherwise
    // the two could simply run one after the other and prove nothing. EXPECT keeps the test going
    // to the joins, since destroying a thread that is still joinable ends the program.
    EXPECT_TRUE(tdb.waitForRunningStatement(u"with lock"_s));
    {
        std::lock_guard lock(m);
        liberaPrimeiro = true;
    }
    cv.notify_all();
    primeiro.join();
    segundo.join();
    // Both results are read only after the joins, so they need no mutex.
    EXPECT_EQ(r1.Resultado, TResultadoRemessa::Gerado);
    EXPECT_EQ(r1.Titulos, 3);
    EXPECT_EQ(r2.Resultado, TResultadoRemessa::NadaEncontrado);
    EXPECT_EQ(arquivosDe(u"BB"_s), QStringList{u"311226.TXT"_s});
    // 42 and not 43: the run that found nothing took no number.
    EXPECT_EQ(le("select NUM_REMESSA from TB_BANCO_CARTEIRA where ID_CTA_CART = 9001"), u"42");
}

// The 400-column layouts through the run: the bank's folder and name (Itaú and Santander by the station's
// day), 400 columns and CR LF, the entries marked with the server's date, the write-off request written
// with the bank's code and removed, the audit text with the file written, NUM_REMESSA advanced by Bradesco
// alone (its header carries the next number).
TEST_F(RemessaRun, FourHundredColumnLayoutsWriteMarkAndAudit)
{
    struct Caso
    {
        const char *banco;
        const char *tipoCart;
        const char *carteira;
        const char *pasta;
        const char *arquivo;
        const char *auditoria;
        const char *movimentos; // positions 109-110 of the details
        int numero;             // NUM_REMESSA afterwards
    };
    // The Itaú and Santander names carry 30 December, the station's day, while the marks carry 31
    // December, the server's; the two clocks differ so that using the wrong one fails. The
    // Bradesco and CEF wallets end at 42, the others stay at 41.
    const Caso casos[] = {
        {"341", "1", "109", "ITAU", "30122026.txt", "ITAÚ=", "01 01 34", 41},
        {"033", "101 - Com registro", "ECR", "SANTANDER", "30122026.txt", "SANTANDER=", "01 01 02", 41},
        {"237", "CNAB 400", "09", "BRADESCO", "CB311201.REM", "BRADESCO=", "01 01 02", 42},
        {"004", "1", "1", "BNB", "31122026.txt", "BNB=", "01 01 02", 41},
        {"104", "1", "SIGCB SR", "CEF", "31122026SIGCB SR.txt", "CEF=", "01 01 02", 42},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.banco);
        const int id = addCarteira(++n, c.banco, c.tipoCart, "400", c.carteira);
        exec(u"update TB_BANCO_CARTEIRA set MULTA = 0 where ID_CTA_CART = %1"_s.arg(id));
        TLinhaCarteira l = linha(id);
        const TRemessaGerada r = GerarArquivoCarteira(conexao(), l, LeEmitenteRemessa(conexao()), opcoes());
        ASSERT_EQ(r.Resultado, TResultadoRemessa::Gerado) << r.Mensagem.toStdString();
        const QString esperado =
            QDir(programa()).filePath(QString::fromLatin1(c.pasta) + u'/' + QLatin1String(c.arquivo));
        EXPECT_EQ(r.Caminho, esperado);
        EXPECT_EQ(l.CaminhoNormal, esperado);
        const QStringList linhas = linhasDoArquivo(esperado, 400);
        ASSERT_EQ(linhas.size(), 5);
        QStringList movimentos;
        for (int i = 1; i < 4; ++i) {
            movimentos << linhas[i].mid(108, 2);
            // The last six columns number the records of the whole file from 1, so the first
            // title, after the header, carries 000002.
            EXPECT_EQ(linhas[i].right(6).toInt(), i + 1);
        }
        EXPECT_EQ(movimentos.join(u' '), QString::fromLatin1(c.movimentos));
        EXPECT_EQ(linhas.last().right(6), u"000005");
        const int base = n * 10;
        entradasMarcadas(base);
        EXPECT_EQ(le(u"select count(*) from TB_CTAREC_ADIC where ID_CTAREC = %1"_s.arg(base + 3)), u"0");
        EXPECT_EQ(le(u"select NUM_REMESSA from TB_BANCO_CARTEIRA where ID_CTA_CART = %1"_s.arg(id)),
                  QString::number(c.numero));
        // The row in the caller's hands must agree with the stored number, whether the layout
        // advances it or not.
        EXPECT_EQ(l.Carteira.NumRemessa, c.numero);
        EXPECT_EQ(
            le(u"select count(*) from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 40 and "
               "cast(DESCRICAO as varchar(300)) = '%1'"_s.arg(QString::fromUtf8(c.auditoria) + esperado)),
            u"1");
        EXPECT_EQ(gera(id, opcoes()).Resultado, TResultadoRemessa::NadaEncontrado);
    }
    // One row for each of the five files; the repeated runs that found nothing added none.
    EXPECT_EQ(le("select count(*) from TB_FUNC_AUDITORIA_SIS"), u"5");
}

// A second Itaú file of the day is the ".bak": the row and the audit name the file actually written.
TEST_F(RemessaRun, ItauSecondFileOfTheDayNamesTheBak)
{
    const int id = addCarteira(1, "341", "1", "400", "109");
    QDir().mkpath(QDir(programa()).filePath(u"ITAU"_s));
    QFile anterior(QDir(programa()).filePath(u"ITAU/30122026.txt"_s));
    ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
    anterior.write("anterior\r\n");
    // Closed before the run so that its content is on disk; it is read again at the end to prove
    // that the earlier file was neither overwritten nor renamed.
    anterior.close();
    TLinhaCarteira l = linha(id);
    const TRemessaGerada r = GerarArquivoCarteira(conexao(), l, LeEmitenteRemessa(conexao()), opcoes());
    ASSERT_EQ(r.Resultado, TResultadoRemessa::Gerado);
    const QString bak = QDir(programa()).filePath(u"ITAU/30122026.bak"_s);
    EXPECT_EQ(r.Caminho, bak);
    EXPECT_EQ(l.CaminhoNormal, bak);
    EXPECT_EQ(linhasDoArquivo(bak, 400).size(), 8); // header, three titles with their fine records, trailer
    EXPECT_EQ(le(u"select cast(DESCRICAO as varchar(300)) from TB_FUNC_AUDITORIA_SIS"_s), u"ITAÚ="_s + bak);
    ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
    EXPECT_EQ(anterior.readAll(), QByteArray("anterior\r\n"));
}

// Banco do Brasil 400: with the transfer folder set the file is copied there (an older copy replaced) and
// the audit row written; without it nothing is copied and no row written; a copy that fails is told and
// the run still commits.
TEST_F(RemessaRun, BancoDoBrasilCopyIntoTheTransferFolder)
{
    const QString transferencia = QDir(programa()).filePath(u"bbtransf"_s);
    ASSERT_TRUE(QDir().mkpath(transferencia));
    {
        // An older file with the name the first run will use. Only a copy that replaces it can
        // pass the byte comparison below.
        QFile velha(QDir(transferencia).filePath(u"31122026-17-019.txt"_s));
        ASSERT_TRUE(velha.open(QIODevice::WriteOnly));
        velha.write("velha\r\n");
    }
    struct Caso
    {
        QString pasta;
        bool copia;
        const char *mensagem;
    };
    const Caso casos[] = {
        {transferencia, true, ""},
        {u""_s, false, ""},
        {QDir(programa()).filePath(u"nao_existe"_s), false,
         "O arquivo foi gerado, mas não foi possível copiá-lo para a pasta "},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pasta.toStdString());
        // Cleared for each case so that the count below belongs to this run alone.
        exec("delete from TB_FUNC_AUDITORIA_SIS");
        const int id = addCarteira(++n, "001", "2", "400", "17-019");
        TOpcoesRemessa o = opcoes();
        o.PastaCopiaBancoBrasil = c.pasta;
        TLinhaCarteira l = linha(id);
        const TRemessaGerada r = GerarArquivoCarteira(conexao(), l, LeEmitenteRemessa(conexao()), o);
        ASSERT_EQ(r.Resultado, TResultadoRemessa::Gerado);
        // Compares only the beginning, because the message goes on with the folder's path. With an
        // empty expectation this check passes for any text, so the next one requires the message
        // to be empty as well.
        EXPECT_EQ(r.Mensagem.left(int(QString::fromUtf8(c.mensagem).size())), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(r.Mensagem.isEmpty(), std::string(c.mensagem).empty()) << r.Mensagem.toStdString();
        // The three cases write into the same folder on the same day, so each later one finds the
        // names before it taken.
        const QString nomes[] = {u"31122026-17-019.txt"_s, u"31122026-17-019.bak"_s,
                                 u"31122026-17-019_3.bak"_s};
        const QString nome = nomes[n - 1];
        const QString escrito = QDir(programa()).filePath(u"bb/"_s + nome);
        EXPECT_EQ(r.Caminho, escrito);
        const QStringList linhas = linhasDoArquivo(escrito, 400);
        EXPECT_EQ(linhas.size(), 8); // header, three titles with their fine records, trailer
        EXPECT_EQ(linhas[1].left(3), u"702");
        const QString copia = QDir(transferencia).filePath(nome);
        if (c.copia) {
            QFile f(copia);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            QFile g(escrito);
            ASSERT_TRUE(g.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), g.readAll());
        }
        EXPECT_EQ(le("select count(*) from TB_FUNC_AUDITORIA_SIS"), c.copia ? u"1" : u"0");
        if (c.copia)
            EXPECT_EQ(le("select cast(DESCRICAO as varchar(300)) from TB_FUNC_AUDITORIA_SIS"),
                      u"BANCO DO BRASIL="_s + escrito);
        // The entry is marked in all three cases: a copy that is not wanted or that fails does not
        // undo the run.
        EXPECT_EQ(le(u"select INV_TRANSMIT from TB_CTAREC_BOLETO where ID_CTAREC = %1"_s.arg(n * 10 + 1)),
                  u"S");
        EXPECT_EQ(le(u"select NUM_REMESSA from TB_BANCO_CARTEIRA where ID_CTA_CART = %1"_s.arg(id)), u"41");
    }
    // The second and third runs left nothing here, not even under their own .bak names.
    EXPECT_EQ(QDir(transferencia).entryList(QDir::Files), QStringList{u"31122026-17-019.txt"_s});
}

// CAIXA SIGCB CNAB 240 through the run, agreements of seven and six digits: the file of the day, the number
// advanced and in the headers, the entries marked, the write-off request "02" and removed.
TEST_F(RemessaRun, CaixaSigcb240WritesBothAgreements)
{
    // The agreement, then two layout versions joined into one text: "107067" is 107 from the file
    // header and 067 from the batch header, and the six-digit agreement gives 101 and 060.
    const std::pair<const char *, const char *> casos[] = {{"1234567", "107067"}, {"123456", "101060"}};
    int n = 0;
    for (const auto &[convenio, versoes] : casos) {
        SCOPED_TRACE(convenio);
        const int id = addCarteira(++n, "104", "1", "240", "SIGCB CR");
        exec(u"update TB_BANCO_CARTEIRA set CONVENIO = '%1' where ID_CTA_CART = %2"_s
                 .arg(QLatin1String(convenio))
                 .arg(id));
        // Read after the update, so that the row carries the agreement just stored.
        TLinhaCarteira l = linha(id);
        const TRemessaGerada r = GerarArquivoCarteira(conexao(), l, LeEmitenteRemessa(conexao()), opcoes());
        ASSERT_EQ(r.Resultado, TResultadoRemessa::Gerado) << r.Mensagem.toStdString();
        const QString nome = n == 1 ? u"CEF/31122026SIGCB CR.txt"_s : u"CEF/31122026SIGCB CR.bak"_s;
        EXPECT_EQ(r.Caminho, QDir(programa()).filePath(nome));
        const QStringList linhas = linhasDoArquivo(r.Caminho);
        ASSERT_EQ(linhas.size(), 13); // two headers, three titles of P, Q and R, two trailers
        EXPECT_EQ(linhas[0].mid(163, 3) + linhas[1].mid(13, 3), QString::fromLatin1(versoes));
        EXPECT_EQ(linhas[0].mid(157, 6), u"000042");
        EXPECT_EQ(linhas[1].mid(183, 8), u"00000042");
        if (n == 2)
            EXPECT_EQ(linhas[1].mid(59, 6), u"123456");
        QStringList movimentos;
        int segmentosR = 0;
        for (const QString &x : linhas) {
            if (x.mid(13, 1) == u"P")
                movimentos << x.mid(15, 2);
            if (x.mid(13, 1) == u"R") { // the payer's debit account (200-230) and 231 blank, not zeros
                ++segmentosR;
                EXPECT_EQ(x.mid(199, 32), QString(32, u' ')) << x.toStdString();
            }
        }
        EXPECT_EQ(movimentos.join(u' '), u"01 01 02");
        EXPECT_EQ(segmentosR, 3);
        // Batch trailer: 11 records in the batch, nine segments plus its header and trailer,
        // followed by 3 titles. The file trailer below counts all 13.
        EXPECT_EQ(linhas[11].mid(17, 12), u"000011000003");
        EXPECT_EQ(linhas[12].mid(23, 6), u"000013");
        const int base = n * 10;
        EXPECT_EQ(le(u"select INV_TRANSMIT from TB_CTAREC_BOLETO where ID_CTAREC = %1"_s.arg(base + 1)),
                  u"S");
        EXPECT_EQ(le(u"select count(*) from TB_CTAREC_ADIC where ID_CTAREC = %1"_s.arg(base + 3)), u"0");
        EXPECT_EQ(le(u"select NUM_REMESSA from TB_BANCO_CARTEIRA where ID_CTA_CART = %1"_s.arg(id)), u"42");
    }
}

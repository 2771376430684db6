// The sale screen's rules without a screen: the key map in the two states (and with the search grid
// shown), the colour schemes and the stretching of the design, and the cash drawer by command on a raw
// printer port.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "../station/station_fixture.h"
#include "platform/db/query.h"
#include "platform/device/posprinter/pos_printer.h"
#include "pos/sale/sale_keymap.h"
#include "pos/sale/sale_schemes.h"
#include "pos/station/bleed_limit.h"
#include "pos/station/cash_drawer.h"
#include "pos/station/forced_closing.h"
#include "pos/station/pdv.h"
#include "shared/routines/db/database_globals.h"
#include "standins/raw_port_printer.h"

namespace {

using namespace tavil;
using namespace tavil::pos;
using A = AcaoTecla;
using V = std::vector<AcaoTecla>;

// GradeVisivel also means a sale is open, because the helper below sets emVenda for anything but
// Livre.
enum Estado { Livre, EmVenda, GradeVisivel };

EstadoTeclado estado(Estado e)
{
    EstadoTeclado s;
    s.emVenda = e != Livre;
    s.gradeVisivel = e == GradeVisivel;
    // Receiving is switched on so that F11 has an action in the free state; the quotations flag
    // keeps its default, which is why Alt+C does nothing in the table.
    s.recebimentoAtivo = true;
    return s;
}

// One key with the actions expected in each state, in the order they must run. An empty list means
// the key does nothing there.
struct CasoTecla
{
    int tecla;
    Qt::KeyboardModifiers mods;
    V livre, emVenda, grade;
};

TEST(MapaDeTeclas, CadaTeclaNosTresEstados)
{
    const Qt::KeyboardModifiers n = Qt::NoModifier, ctrl = Qt::ControlModifier, alt = Qt::AltModifier;
    // Ctrl+F3 is the one entry with two actions, and their order matters: the quick finish comes
    // before the ordinary F3. Modifiers must match exactly, so Alt+P opens the price table while
    // Alt+Shift+P and plain P do nothing.
    const std::vector<CasoTecla> casos = {
        {Qt::Key_Escape, n, {A::Esc}, {A::Esc}, {A::OcultaGrade}},
        {Qt::Key_F1, n, {A::F1}, {A::F1}, {A::F1}},
        {Qt::Key_F2, n, {A::F2}, {}, {}},
        {Qt::Key_F3, n, {}, {A::F3}, {A::F3}},
        {Qt::Key_F3, ctrl, {}, {A::FinalizaRapido, A::F3}, {A::FinalizaRapido, A::F3}},
        {Qt::Key_F4, n, {}, {A::F4}, {A::F4}},
        {Qt::Key_F5, n, {}, {}, {}},
        {Qt::Key_F6, n, {}, {A::F6}, {A::F6}},
        {Qt::Key_F7, n, {A::Vendas}, {}, {}},
        {Qt::Key_F8, n, {A::Sobre}, {A::F8}, {A::F8}},
        {Qt::Key_F9, n, {A::MenuCaixa}, {A::F9}, {A::F9}},
        {Qt::Key_F10, n, {A::Configuracoes}, {}, {}},
        {Qt::Key_F11, n, {A::Recebimento}, {}, {}},
        {Qt::Key_F12, n, {A::Gaveta}, {}, {}},
        {Qt::Key_Insert, n, {A::Importacao}, {A::Importacao}, {A::Importacao}},
        {Qt::Key_P, alt, {A::TabelaPreco}, {A::TabelaPreco}, {A::TabelaPreco}},
        {Qt::Key_P, alt | Qt::ShiftModifier, {}, {}, {}},
        {Qt::Key_P, n, {}, {}, {}},
        {Qt::Key_C, alt, {}, {}, {}}, // no open quotations
    };
    for (const CasoTecla &c : casos) {
        // The key is printed in hexadecimal, as Qt's key codes are written, so that a failing row
        // can be found.
        SCOPED_TRACE(testing::Message() << "tecla " << std::hex << c.tecla << " mods " << int(c.mods));
        EXPECT_EQ(AcoesDaTecla(estado(Livre), c.tecla, c.mods), c.livre);
        EXPECT_EQ(AcoesDaTecla(estado(EmVenda), c.tecla, c.mods), c.emVenda);
        EXPECT_EQ(AcoesDaTecla(estado(GradeVisivel), c.tecla, c.mods), c.grade);
    }
}

TEST(MapaDeTeclas, RecebimentoECotacoesDependemDoEstado)
{
    EstadoTeclado s = estado(Livre);
    s.recebimentoAtivo = false;
    // F11 is tried in the free state, where the table expects Recebimento, so the empty result can
    // come from nothing but the flag.
    EXPECT_EQ(AcoesDaTecla(s, Qt::Key_F11, Qt::NoModifier), V{});
    s.cotacoesDisponiveis = true;
    EXPECT_EQ(AcoesDaTecla(s, Qt::Key_C, Qt::AltModifier), V{A::Cotacoes});
    // An extra Ctrl cancels the shortcut even though quotations are now available.
    EXPECT_EQ(AcoesDaTecla(s, Qt::Key_C, Qt::AltModifier | Qt::ControlModifier), V{});
    // the keypad flag is not a modifier the cashier holds
    EXPECT_EQ(AcoesDaTecla(s, Qt::Key_P, Qt::AltModifier | Qt::KeypadModifier), V{A::TabelaPreco});
}

TEST(MapaDeTeclas, EscDuasVezesPrimeiroAGradeDepoisAPergunta)
{
    EstadoTeclado s = estado(GradeVisivel);
    // The handler changes the same state that the getter returns, as the real screen would when it
    // hides the grid. That change is what makes the second Esc differ from the first.
    auto executa = [&](AcaoTecla a) {
        if (a == A::OcultaGrade)
            s.gradeVisivel = false;
    };
    // The returned list holds the grid action alone: hiding the grid must not let the same key
    // press go on to the Esc action, although the grid is already hidden by then.
    EXPECT_EQ(DespachaTecla([&] { return s; }, Qt::Key_Escape, Qt::NoModifier, executa), V{A::OcultaGrade});
    EXPECT_EQ(DespachaTecla([&] { return s; }, Qt::Key_Escape, Qt::NoModifier, executa), V{A::Esc});
}

TEST(MapaDeTeclas, CtrlF3ComOHubDeixadoAbertoAbreOHubDeNovo)
{
    // The hub left without finishing: the sale stays open, F3 runs a second time.
    EstadoTeclado s = estado(EmVenda);
    int hubs = 0;
    // Counts F3 and ignores other actions, so FinalizaRapido has to be counted separately where it
    // is handled.
    auto abreHub = [&](AcaoTecla a) {
        if (a == A::F3)
            ++hubs;
    };
    // The state is passed as a function, not a value, so it can be looked at again between the two
    // actions of one key press. Here emVenda stays true, so the quick finish counts one hub and
    // the F3 after it counts another.
    DespachaTecla([&] { return s; }, Qt::Key_F3, Qt::ControlModifier,
                  [&](AcaoTecla a) {
                      if (a == A::FinalizaRapido)
                          ++hubs; // FinalizaRapido runs ButtonF3Click itself
                      abreHub(a);
                  });
    EXPECT_EQ(hubs, 2);
    // The sale finished in the first hub: the second rule finds F3 disabled.
    hubs = 0;
    // The first action closes the sale, so the fresh look at the state drops F3 and the count
    // stops at 1. With a state copied once at the start it would reach 2 and open the hub on a
    // finished sale.
    DespachaTecla([&] { return s; }, Qt::Key_F3, Qt::ControlModifier,
                  [&](AcaoTecla) {
                      ++hubs;
                      s.emVenda = false;
                  });
    EXPECT_EQ(hubs, 1);
}

TEST(Esquemas, CoresDaTabelaEEscolhaNaEntrada)
{
    const TEsquemaCores verde = EsquemaDoArquivo(QStringLiteral("EsquemaNFCeVerde.bmp"));
    // Colours are stored with blue in the high byte and red in the low one: 0x4E9B00 is blue 4E,
    // green 9B, red 00. Reading it as RGB would swap red and blue.
    EXPECT_EQ(verde.borda, 0x4E9B00u);
    EXPECT_EQ(VermelhoBGR(verde.borda), 0x00);
    EXPECT_EQ(VerdeBGR(verde.borda), 0x9B);
    EXPECT_EQ(AzulBGR(verde.borda), 0x4E);
    EXPECT_EQ(EsquemaDoArquivo(QStringLiteral("Outro.bmp")).texto, 0x735A00u); // blue
    EXPECT_EQ(EsquemaDoArquivo(EsquemaCinza).fundoAlternado, 0xFFFFFFu);

    QTemporaryDir pasta;
    // With no scheme picture in the folder there is nothing to fall back to, so the result is an
    // empty name.
    EXPECT_EQ(NFCE_VerificaEsquemaEntrada(pasta.path(), QStringLiteral("EsquemaNFCeRosa.bmp")), QString());
    estacao_teste::escreve(pasta.filePath(QStringLiteral("EsquemaNFCeVerde.bmp")), "BM");
    // Once one picture exists it is chosen both for an empty setting and for a setting whose file
    // is missing.
    EXPECT_EQ(NFCE_VerificaEsquemaEntrada(pasta.path(), QString()), QStringLiteral("EsquemaNFCeVerde.bmp"));
    EXPECT_EQ(NFCE_VerificaEsquemaEntrada(pasta.path(), QStringLiteral("EsquemaNFCeRosa.bmp")),
              QStringLiteral("EsquemaNFCeVerde.bmp"));
    // A setting with a path in it still ends up as a bare file name from the folder.
    EXPECT_EQ(NFCE_VerificaEsquemaEntrada(pasta.path(), QStringLiteral("../EsquemaNFCeVerde.bmp")),
              QStringLiteral("EsquemaNFCeVerde.bmp"));
    estacao_teste::escreve(pasta.filePath(QStringLiteral("EsquemaNFCeRosa.bmp")), "BM");
    // With both pictures present the configured one wins, so the fallback applies just when the
    // setting can't be met.
    EXPECT_EQ(NFCE_VerificaEsquemaEntrada(pasta.path(), QStringLiteral("EsquemaNFCeRosa.bmp")),
              QStringLiteral("EsquemaNFCeRosa.bmp"));

    // A custom picture turns the scheme grey; a deleted one counts as none.
    const QString proprio = pasta.filePath(QStringLiteral("meu.png"));
    // One letter is enough as content: the scheme is resolved without the file having to be a
    // readable picture.
    estacao_teste::escreve(proprio, "x");
    EXPECT_EQ(ResolveEsquema(pasta.path(), QStringLiteral("EsquemaNFCeRosa.bmp"), proprio).esquema,
              EsquemaCinza);
    EXPECT_EQ(ResolveEsquema(pasta.path(), QStringLiteral("EsquemaNFCeRosa.bmp"), proprio).fundo, proprio);
    QFile::remove(proprio);
    // The configured scheme comes back after the custom picture is deleted, so the grey is worked
    // out on each call and does not replace the setting.
    EXPECT_EQ(ResolveEsquema(pasta.path(), QStringLiteral("EsquemaNFCeRosa.bmp"), proprio).esquema,
              QStringLiteral("EsquemaNFCeRosa.bmp"));
    // Grey with no custom picture has no background of its own, so the path of EsquemaAzul is
    // used.
    EXPECT_EQ(ResolveEsquema(pasta.path(), EsquemaCinza, QString()).fundo,
              QDir(pasta.path()).filePath(EsquemaAzul));
}

TEST(Esquemas, EscalaDoProjeto)
{
    // 1024 x 768 is the identity.
    for (int v : {0, 7, 83, 1023})
        EXPECT_EQ(Escala(v, 1024, 1024), v);
    // The ratio 1024 / 768 is 1.333, slightly under 1.34, so 20 becomes 19.9 and rounding brings
    // it back to 20.
    EXPECT_EQ(FonteLabelEscalada(20, QStringLiteral("LabelCupom"), 1024, 768), 20);
    // 1366 x 768: the heading and footer captions grow by 1.78 / 1.34; other labels keep the size.
    EXPECT_EQ(FonteLabelEscalada(20, QStringLiteral("LabelCupom"), 1366, 768),
              Arredonda(20 * (1366.0 / 768) / 1.34));
    // 1366 / 768 is 1.7786; divided by 1.34 and multiplied by 20 it gives 26.55, rounded to 27.
    // The same factor takes 10 to 13.27, hence 13.
    EXPECT_EQ(FonteLabelEscalada(20, QStringLiteral("LabelCupom"), 1366, 768), 27);
    EXPECT_EQ(FonteLabelEscalada(10, QStringLiteral("LabelRodapeNomeCaixa"), 1366, 768), 13);
    // The label's name decides whether it grows: LabelDisplay keeps 37 on the same wide screen.
    EXPECT_EQ(FonteLabelEscalada(37, QStringLiteral("LabelDisplay"), 1366, 768), 37);
    // Positions scale by screen size over design size: 100 * 1366 / 1024 is 133.4, so 133.
    EXPECT_EQ(Escala(100, 1366, 1024), 133);
    // Halves go to the even neighbour, so 2.5 gives 2 while 3.5 gives 4. std::round would give 3
    // for the first.
    EXPECT_EQ(Arredonda(2.5), 2);
    EXPECT_EQ(Arredonda(3.5), 4);
}

TEST(Esquemas, FonteDaLinhaDeMensagem)
{
    struct Caso
    {
        // Both the text length and the screen matter. At 1920 x 1080 going from 140 to 160
        // characters drops the size from 17 to 15 and moves the top from 75 to 80; at 1280 x 1024
        // the size drops from 14 to 11 and the top stays at 75.
        int comprimento, largura, altura, tamanho, topo;
    } casos[] = {
        {140, 1920, 1080, 17, 75}, {140, 1280, 1024, 14, 75}, {160, 1920, 1080, 15, 80},
        {160, 1280, 1024, 11, 75}, {100, 1366, 768, 19, 50},  {130, 1366, 768, 14, 55},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.comprimento);
        const TFonteMensagem f = FonteMensagemPisca(c.comprimento, c.largura, c.altura);
        EXPECT_EQ(f.tamanho, c.tamanho);
        EXPECT_EQ(f.topo, c.topo);
    }
}

TEST(Gaveta, ComandoSubstituiOMarcadorComoTexto)
{
    EXPECT_EQ(ComandoAbrirGaveta(QStringLiteral("<gaveta>%s</gaveta>"), QStringLiteral("2")),
              QStringLiteral("<gaveta>2</gaveta>"));
    // Other percent signs stay as they are, nothing is formatted.
    EXPECT_EQ(ComandoAbrirGaveta(QStringLiteral("%d %n %s %s"), QStringLiteral("1")),
              QStringLiteral("%d %n 1 %s"));
    EXPECT_EQ(ComandoAbrirGaveta(QStringLiteral("sem marcador"), QStringLiteral("1")),
              QStringLiteral("sem marcador"));
}

TEST(Gaveta, ParametroQueNaoENumeroDizAChaveEOValor)
{
    // The keys not listed read as empty strings through value(), and the last call below still
    // succeeds without them.
    QMap<QString, QString> valores{{QStringLiteral("NFCE_GAVETA_USAR_COMANDO"), QStringLiteral("1")},
                                   {QStringLiteral("NFCE_MODELO_IMPRESSORA"), QStringLiteral("1")},
                                   {QStringLiteral("NFCE_GAVETA_ON"), QStringLiteral("cinquenta")},
                                   {QStringLiteral("NFCE_GAVETA_OFF"), QStringLiteral("150")},
                                   {QStringLiteral("NFCE_GAVETA_INVERTIDO"), QStringLiteral("0")}};
    TConfigGaveta config;
    QString erro;
    // The lambda looks into `valores` by reference, so the corrections made further down are seen
    // by the next call.
    EXPECT_FALSE(LeConfigGaveta([&](const QString &k) { return valores.value(k); }, config, &erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("NFCE_GAVETA_ON"))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("\"cinquenta\""))) << erro.toStdString();
    valores[QStringLiteral("NFCE_GAVETA_ON")] = QStringLiteral("50");
    // 40 is a valid number but not an accepted model, so being numeric is not enough for this key.
    valores[QStringLiteral("NFCE_MODELO_IMPRESSORA")] = QStringLiteral("40");
    EXPECT_FALSE(LeConfigGaveta([&](const QString &k) { return valores.value(k); }, config, &erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("NFCE_MODELO_IMPRESSORA")));
    valores[QStringLiteral("NFCE_MODELO_IMPRESSORA")] = QStringLiteral("1");
    EXPECT_TRUE(LeConfigGaveta([&](const QString &k) { return valores.value(k); }, config, &erro));
    EXPECT_TRUE(config.porComando);
    EXPECT_EQ(config.tempoOff, 150);
}

TEST(FechamentoObrigatorio, DatasInteirasEHorario)
{
    // Day comes before month, and the year is fixed at 2026. As that is not a leap year, 28
    // February and 1 March are one day apart.
    const auto dt = [](int d, int m, const char *h) {
        return QDateTime(QDate(2026, m, d),
                         QTime::fromString(QString::fromLatin1(h), QStringLiteral("HH:mm")));
    };
    // The rule counts calendar dates, not hours: from 08:00 on the 14th to 05:50 on the 15th is
    // less than 24 hours yet counts as one day. At one day the set hour decides, with a warning
    // when less than 15 minutes are left. From two days on it closes whatever the hour. `muda` is
    // true in the rows that close or warn.
    struct Caso
    {
        QDateTime abertura, agora;
        const char *horario;
        bool fechar, avisar, muda;
    } casos[] = {
        {dt(15, 1, "08:00"), dt(15, 1, "23:00"), "06:00", false, false, false}, // same day
        {dt(14, 1, "08:00"), dt(15, 1, "05:50"), "06:00", false, true, true},   // one day, 10 minutes left
        {dt(14, 1, "08:00"), dt(15, 1, "05:40"), "06:00", false, false, false}, // 20 minutes left
        {dt(14, 1, "08:00"), dt(15, 1, "05:45"), "06:00", false, false, false}, // exactly 15 minutes
        {dt(14, 1, "08:00"), dt(15, 1, "06:00"), "06:00", true, false, true},   // the hour reached
        {dt(28, 2, "08:00"), dt(1, 3, "05:00"), "06:00", false, false, false},  // 28/02 -> 01/03 is one day
        {dt(28, 2, "08:00"), dt(1, 3, "06:30"), "06:00", true, false, true},
        {dt(15, 1, "08:00"), dt(15, 2, "05:00"), "06:00", true, false, true}, // a month later: at once
        {dt(13, 1, "08:00"), dt(15, 1, "01:00"), "06:00", true, false, true}, // two days
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE((c.abertura.toString() + QStringLiteral(" / ") + c.agora.toString()).toStdString());
        const TFechamentoObrigatorio r =
            RegraFechamentoObrigatorio(c.abertura, c.agora, QString::fromLatin1(c.horario));
        EXPECT_EQ(r.fechar, c.fechar);
        EXPECT_EQ(r.avisar, c.avisar);
        EXPECT_EQ(r.mudaFechar, c.muda);
        EXPECT_TRUE(r.erro.isEmpty());
    }
    // An hour that can't be read must not close the register; the error names the parameter and
    // quotes its value.
    const TFechamentoObrigatorio ruim =
        RegraFechamentoObrigatorio(dt(14, 1, "08:00"), dt(15, 1, "05:00"), QStringLiteral("seis horas"));
    EXPECT_FALSE(ruim.fechar);
    EXPECT_TRUE(ruim.erro.contains(QStringLiteral("NFCE_FECHAR_CAIXA_HORARIO")));
    EXPECT_TRUE(ruim.erro.contains(QStringLiteral("\"seis horas\"")));
}

TEST(LimiteSangria, ValorDoParametro)
{
    struct Caso
    {
        const char *texto;
        bool ok;
        // An empty text is valid and means zero. The dot separates thousands when a comma follows,
        // as in 1.000,00, but is the decimal point in 250.75. Two commas are refused.
        double valor;
    } casos[] = {
        {"", true, 0},     {"1.000,00", true, 1000}, {"1000,5", true, 1000.5}, {"250.75", true, 250.75},
        {"mil", false, 0}, {"10,00,0", false, 0}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        // Starting from 9 shows that the limit is overwritten in every case: a refused text leaves
        // zero, not the earlier value.
        platform::Currency limite = platform::Currency::fromDouble(9);
        QString erro;
        EXPECT_EQ(LeLimiteSangria(QString::fromLatin1(c.texto), limite, &erro), c.ok);
        EXPECT_EQ(limite, platform::Currency::fromDouble(c.valor));
        EXPECT_EQ(erro.contains(QStringLiteral("LIMITE_SANGRIA")), !c.ok);
    }
}

TEST(LimiteSangria, DinheiroEChequeMenosSangriasDoMovimentoAberto)
{
    using estacao_teste::executa;
    // The global connection is pointed at the test database before the register is opened.
    shared::ConexaoPrincipal = &estacao_teste::conexao();
    // Rows left by another test would be added to the sums below or leave another register
    // movement open.
    test::TestDatabase::instance().emptyTables(
        {"TB_NFVENDA_FMAPAGTO_NFCE", "TB_PDV_VENDA", "TB_NFE", "TB_SAT", "TB_NFVENDA", "TB_PDV_MOV"});
    // The 100 given at opening appears in neither total below, so an opening amount does not count
    // towards the limit.
    ASSERT_TRUE(TPdv::aberturaCaixa(1, platform::Currency::fromDouble(100), 30, &estacao_teste::conexao()));
    const int movimento = TPdv::CaixaAberto(1, &estacao_teste::conexao());
    ASSERT_GT(movimento, 0);
    // sale, sale status, NFC-e status, form, amount
    struct Venda
    {
        int id;
        const char *status, *nfce;
        int forma;
        const char *valor;
    } vendas[] = {
        {1, "", "100", 1, "800"},  {2, "", "100", 2, "300"}, {3, "", "101", 1, "500"}, // a cancelled NFC-e
        {4, "C", "100", 1, "700"},                                                     // a cancelled sale
        {5, "", "100", 3, "900"},                                                      // a card
    };
    // The sale's id is reused as the key in all four tables, which keeps the joins easy to follow.
    // The TB_PDV_VENDA row is what ties a sale to the open movement.
    for (const Venda &v : vendas) {
        const QString id = QString::number(v.id);
        executa(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, STATUS) values (:I, :S)"),
                {id, QString::fromLatin1(v.status)});
        executa(QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, STATUS) values (:R, :I, :S)"),
                {id, id, QString::fromLatin1(v.nfce)});
        executa(QStringLiteral(
                    "insert into TB_PDV_VENDA (ID_PDV_VENDA, ID_NFVENDA, ID_PDV_MOV) values (:P, :I, :M)"),
                {id, id, QString::number(movimento)});
        executa(QStringLiteral(
                    "insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, VLR_PAGTO) "
                    "values (:N, :I, :F, :V)"),
                {id, id, QString::number(v.forma), QString::fromLatin1(v.valor)});
    }
    const TValoresCaixaSangria valores = ValoresCaixaSangria(estacao_teste::conexao(), 1);
    // Sale 1 alone makes up the cash: the 500 is dropped for its cancelled NFC-e and the 700 for
    // its cancelled sale. The 300 is the cheque of sale 2, and the card's 900 is in neither
    // figure.
    EXPECT_EQ(valores.dinheiro, platform::Currency::fromDouble(800));
    EXPECT_EQ(valores.cheque, platform::Currency::fromDouble(300));

    executa(QStringLiteral("update TB_PDV_MOV set VLR_SANGRIA = 50 where ID_PDV_MOV = :M"),
            {QString::number(movimento)});
    QString mensagem;
    // 800 + 300 - 50 is 1050, above the limit of 1000, so the sale is blocked and the message
    // filled in.
    EXPECT_FALSE(LimiteSangriaPermiteVenda(estacao_teste::conexao(), 1, platform::Currency::fromDouble(1000),
                                           &mensagem));
    EXPECT_EQ(mensagem,
              QStringLiteral("Efetue uma sangria, o valor no caixa (dinheiro + cheque) ultrapassou o "
                             "limite configurado."));
    executa(QStringLiteral("update TB_PDV_MOV set VLR_SANGRIA = 100 where ID_PDV_MOV = :M"),
            {QString::number(movimento)});
    // With 100 withdrawn the total is exactly 1000: reaching the limit is still allowed, passing
    // it is not. The message pointer may be null.
    EXPECT_TRUE(LimiteSangriaPermiteVenda(estacao_teste::conexao(), 1, platform::Currency::fromDouble(1000),
                                          nullptr));
    // A limit of zero switches the check off, which is also what an empty parameter gives.
    EXPECT_TRUE(LimiteSangriaPermiteVenda(estacao_teste::conexao(), 1, platform::Currency(), nullptr));
    // Register 2 has no open movement, so even a limit of 1 lets the sale through.
    EXPECT_TRUE(
        LimiteSangriaPermiteVenda(estacao_teste::conexao(), 2, platform::Currency::fromDouble(1), nullptr));
}

class GavetaNaPorta : public ::testing::Test
{
protected:
    // Puts the same drawer parameters in place before each test. The printer port is left out
    // because every test sets its own.
    void SetUp() override
    {
        estacao_teste::conexao();
        test::TestDatabase::instance().emptyTables({"TB_PARAMETRO"});
        estacao_teste::parametro(QStringLiteral("NFCE_GAVETA_USAR_COMANDO"), QStringLiteral("1"));
        estacao_teste::parametro(QStringLiteral("NFCE_MODELO_IMPRESSORA"), QStringLiteral("1"));
        estacao_teste::parametro(QStringLiteral("NFCE_GAVETA_ON"), QStringLiteral("50"));
        estacao_teste::parametro(QStringLiteral("NFCE_GAVETA_OFF"), QStringLiteral("150"));
        estacao_teste::parametro(QStringLiteral("NFCE_GAVETA_INVERTIDO"), QStringLiteral("0"));
        estacao_teste::parametro(QStringLiteral("NFCE_NUMERO_GAVETA"), QStringLiteral("2"));
        // With no stored command the drawer is opened by the pulse built for the printer model.
        estacao_teste::parametro(QStringLiteral("NFCE_GAVETA_COMANDO_ABRIR"), QString());
    }
    QTemporaryDir pasta;
    // Gives just the path. The file exists only in the test that writes it; the others read their
    // values from the database.
    QString estacao() const { return QDir(pasta.path()).filePath(QStringLiteral("tavilcfe.ini")); }
};

TEST_F(GavetaNaPorta, PorComandoAGaveta2ComOPulsoDoModelo)
{
    test::RawPortPrinter impressora;
    ASSERT_TRUE(impressora.isListening());
    estacao_teste::parametro(QStringLiteral("NFCE_PORTA_IMPRESSORA"), impressora.address());
    TConfigGaveta config;
    QString erro;
    ASSERT_TRUE(LeConfigGaveta(LeitorGaveta(estacao_teste::conexao(), estacao()), config, &erro))
        << erro.toStdString();
    platform::posprinter::TFscPosPrinter posPrinter;
    EXPECT_TRUE(AbreGavetaComando(config, posPrinter));
    // The port must be released once the command is sent, or the printer object would keep holding
    // it.
    EXPECT_FALSE(posPrinter.Ativo());
    const QByteArray bytes = impressora.received();
    // ESC p is followed by the drawer and the two pulse times: drawer 2 is sent as 01, 0x32 is the
    // configured 50 and 0x96 the configured 150.
    EXPECT_TRUE(bytes.contains(QByteArray("\x1B\x70\x01\x32\x96", 5)))
        << platform::posprinter::TFscPosPrinter::TraduzirControles(bytes).toStdString();
}

TEST_F(GavetaNaPorta, OComandoGravadoVaiPelaImpressoraEAEstacaoPrevalece)
{
    test::RawPortPrinter impressora;
    estacao_teste::parametro(QStringLiteral("NFCE_PORTA_IMPRESSORA"), QStringLiteral("127.0.0.1:1"));
    // The station file gives a different port from the one in the database, so bytes reaching this
    // printer prove that the file wins. arg() fills %1 and leaves the %s for the drawer number.
    estacao_teste::escreve(estacao(), QStringLiteral("[GAVETA]\nNFCE_PORTA_IMPRESSORA=%1\n"
                                                     "NFCE_GAVETA_COMANDO_ABRIR=ABRE%s\n")
                                          .arg(impressora.address())
                                          .toUtf8());
    TConfigGaveta config;
    ASSERT_TRUE(LeConfigGaveta(LeitorGaveta(estacao_teste::conexao(), estacao()), config, nullptr));
    platform::posprinter::TFscPosPrinter posPrinter;
    EXPECT_TRUE(AbreGavetaComando(config, posPrinter));
    // The 2 comes from the database, as the station file has no drawer number: the two sources are
    // combined key by key. The stored command is sent in place of the model's pulse.
    EXPECT_TRUE(impressora.received().contains("ABRE2"));
}

TEST_F(GavetaNaPorta, PortaVaziaNaoEnviaNada)
{
    estacao_teste::parametro(QStringLiteral("NFCE_PORTA_IMPRESSORA"), QString());
    TConfigGaveta config;
    // An empty port is not a configuration error: reading succeeds, and it is the opening that
    // returns false, with the printer left inactive.
    ASSERT_TRUE(LeConfigGaveta(LeitorGaveta(estacao_teste::conexao(), estacao()), config, nullptr));
    platform::posprinter::TFscPosPrinter posPrinter;
    EXPECT_FALSE(AbreGavetaComando(config, posPrinter));
    EXPECT_FALSE(posPrinter.Ativo());
}

} // namespace

// The delivery receipt: the send tab's validation table, the registration at the national event service with
// the hash of the saved picture, its cancellation and the next receipt's sequence.
#include <QCryptographicHash>
#include <QFile>

#include "eventos_teste.h"
#include "issuer/events/comprovante_entrega.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::issuer;
using tavil::test::eventos::EventosNFe;

namespace {

// Builds a receipt that passes validation when quando is not in the future. The time text drops
// the seconds, so the moment it states is never later than quando.
TDadosComprovante completos(const QDateTime &quando)
{
    TDadosComprovante d;
    d.data = quando.date().toString(QStringLiteral("dd/MM/yyyy"));
    d.hora = quando.time().toString(QStringLiteral("hh:mm"));
    d.documento = QStringLiteral("12.345.678-9");
    d.nome = QStringLiteral("José Recebedor");
    d.jpeg = QByteArray("\xFF\xD8\xFF\xE0 comprovante assinado ", 28).repeated(9);
    return d;
}

// Every case starts from a valid receipt and changes it in one respect, so the field and message
// returned can be traced to that change.
TEST(ComprovanteEntregaRegras, TabelaDeValidacao)
{
    // The clock is handed to the validation, so the limits do not depend on when the test runs;
    // the base receipt is dated an hour earlier, at 13:30.
    const QDateTime agora(QDate(2026, 12, 20), QTime(14, 30, 0));
    // The limits are inclusive: 14:30 passes and 14:31 does not, 90 and -180 pass and one
    // millionth beyond is refused. A date or time holding just its separators and blanks counts as
    // missing, and a moment in the future is reported on the date field.
    struct Caso
    {
        const char *nome;
        std::function<void(TDadosComprovante &)> muda;
        TCampoComprovante campo;
        QString mensagem;
    } casos[] = {
        {"completo", [](TDadosComprovante &) {}, TCampoComprovante::Nenhum, QString()},
        {"sem data", [](TDadosComprovante &d) { d.data = QStringLiteral("  /  /    "); },
         TCampoComprovante::Data, QStringLiteral("O campo data de conclusão da entrega é obrigatório.")},
        {"sem hora", [](TDadosComprovante &d) { d.hora = QStringLiteral("  :  "); }, TCampoComprovante::Hora,
         QStringLiteral("O campo hora de conclusão da entrega é obrigatório.")},
        {"um minuto adiante", [](TDadosComprovante &d) { d.hora = QStringLiteral("14:31"); },
         TCampoComprovante::Data,
         QStringLiteral("Data/Hora de entrega deve ser menor ou igual à data/hora atual.")},
        {"agora", [](TDadosComprovante &d) { d.hora = QStringLiteral("14:30"); }, TCampoComprovante::Nenhum,
         QString()},
        {"sem documento", [](TDadosComprovante &d) { d.documento = QStringLiteral(" "); },
         TCampoComprovante::Documento,
         QStringLiteral("O campo número do documento do recebedor é obrigatório.")},
        {"sem nome", [](TDadosComprovante &d) { d.nome.clear(); }, TCampoComprovante::Nome,
         QStringLiteral("O campo nome do recebedor é obrigatório.")},
        {"sem imagem", [](TDadosComprovante &d) { d.jpeg.clear(); }, TCampoComprovante::Imagem,
         QStringLiteral("Escolha a imagem do comprovante de entrega")},
        {"latitude 90", [](TDadosComprovante &d) { d.latitude = 90; }, TCampoComprovante::Nenhum, QString()},
        {"latitude 90.000001", [](TDadosComprovante &d) { d.latitude = 90.000001; },
         TCampoComprovante::Latitude, QStringLiteral("Latitude inválida.")},
        {"longitude -180", [](TDadosComprovante &d) { d.longitude = -180; }, TCampoComprovante::Nenhum,
         QString()},
        {"longitude -180.000001", [](TDadosComprovante &d) { d.longitude = -180.000001; },
         TCampoComprovante::Longitude, QStringLiteral("Longitude inválida.")},
    };
    for (const Caso &c : casos) {
        // Built anew for each case, so no change carries over into the next one.
        TDadosComprovante d = completos(agora.addSecs(-3600));
        c.muda(d);
        // These two cases set just the hour, so the day is pinned to that of agora; otherwise the
        // one-minute difference would not be what is tested.
        if (QLatin1String(c.nome) == QLatin1String("um minuto adiante") ||
            QLatin1String(c.nome) == QLatin1String("agora"))
            d.data = QStringLiteral("20/12/2026");
        QString mensagem;
        EXPECT_EQ(ValidaComprovante(d, agora, mensagem), c.campo) << c.nome;
        EXPECT_EQ(mensagem, c.mensagem) << c.nome;
    }
    // The extension must be exactly .jpg in lower case; .JPG and .jpeg are both refused.
    EXPECT_TRUE(ExtensaoImagemAceita(QStringLiteral("/tmp/recibo.jpg")));
    EXPECT_FALSE(ExtensaoImagemAceita(QStringLiteral("/tmp/recibo.JPG")));
    EXPECT_FALSE(ExtensaoImagemAceita(QStringLiteral("/tmp/recibo.jpeg")));
    // The batch number is the year followed by six digits for the ID, and a cancellation puts a 1
    // in the first of the six: ID 37 gives 2024000037 and then 2024100037.
    EXPECT_EQ(LoteComprovante(2024, false, 37), 2024000037);
    EXPECT_EQ(LoteComprovante(2024, true, 37), 2024100037);
    EXPECT_TRUE(ImagemParaBase64(QImage()).isEmpty());
    // A hundred bytes become 136 Base64 characters, so there is one break after 76 and 60
    // characters follow it.
    QString b64 = BytesParaBase64(QByteArray(100, 'x'));
    EXPECT_EQ(b64.indexOf(QStringLiteral("\r\n")), 76);
    // remove changes b64 in place, so the position of the break has to be checked before this.
    EXPECT_EQ(b64.remove(QStringLiteral("\r\n")), QString::fromLatin1(QByteArray(100, 'x').toBase64()));
}

class ComprovanteEntrega : public EventosNFe
{
};

// A receipt goes through its whole life here: registered, blocking a second one, cancelled, and
// followed by a new one whose sequence goes on from the first.
TEST_F(ComprovanteEntrega, RegistraCancelaENovoComSequencia2)
{
    emiteVenda();
    auto hook = test::RecordingMessageHook::install();
    // The provider stays set beyond this call, so the test clears it at its end. Of "2024.3.1.7"
    // the request carries the first part alone, as f-2024.
    DefineVersaoAplicativoComprovante([] { return QStringLiteral("2024.3.1.7"); });
    const TLinhaNFe l = linha();
    // An empty text means that a new receipt is allowed; with no receipts listed there is nothing
    // to block it.
    EXPECT_TRUE(RecusaNovoComprovante(ListaComprovantes(*shared::ConexaoPrincipal, l.idRegistro)).isEmpty());
    TDadosComprovante d = completos(QDateTime::currentDateTime().addSecs(-3600));
    d.latitude = -23.55052;
    d.longitude = -46.633308;
    ASSERT_TRUE(ProcessaComprovante(*shared::ConexaoPrincipal, l.chave, l.idRegistro, d,
                                    QDateTime::currentDateTime()))
        << qPrintable(hook->texts().join(QLatin1Char('\n')));
    // ProcessaComprovante fills in d.id, which the picture's file name needs further down.
    ASSERT_GT(d.id, 0);
    ASSERT_EQ(sefaz->eventLog().size(), 1u);
    const test::SefazEventRecord ev = sefaz->eventLog()[0];
    EXPECT_EQ(ev.type, QStringLiteral("110130"));
    EXPECT_EQ(ev.organ, 91);
    EXPECT_EQ(ev.sequence, 1);
    EXPECT_TRUE(ev.batchSchemaValid) << qPrintable(ev.batchSchemaMessage);
    EXPECT_TRUE(ev.detailSchemaValid) << qPrintable(ev.detailSchemaMessage);
    EXPECT_TRUE(sefaz->requests().back().path.contains(QLatin1String("/AN/")));
    EXPECT_TRUE(sefaz->requests().back().message.contains("<verAplic>f-2024</verAplic>"));

    std::vector<TComprovanteEntrega> lista = ListaComprovantes(*shared::ConexaoPrincipal, l.idRegistro);
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].status, QStringLiteral("135"));
    EXPECT_EQ(lista[0].nSeqEvento, 1);
    // The hash computed by hand from the saved file: Base64 with CR LF every 76, after the key, SHA-1,
    // Base64.
    const QString arquivo = ArquivoImagemComprovante(l.chave, d.id);
    EXPECT_EQ(arquivo, pasta + QStringLiteral("/log/ImagensComprovantes/") + l.chave + QLatin1Char('_') +
                           QString::number(d.id) + QStringLiteral(".jpg"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray salvo = f.readAll();
    // The picture is saved byte for byte. Encoding it again would change the bytes and with them
    // the hash computed below.
    EXPECT_EQ(salvo, d.jpeg);
    QByteArray linhas;
    const QByteArray b64 = salvo.toBase64();
    // The separator goes before each piece except the first, so the text does not end in CR LF; a
    // trailing break would give another hash.
    for (int i = 0; i < b64.size(); i += 76)
        linhas += (i ? "\r\n" : "") + b64.mid(i, 76);
    // The raw digest is encoded, not its hexadecimal text: 20 bytes give 28 Base64 characters.
    const QByteArray aMao =
        QCryptographicHash::hash(l.chave.toLatin1() + linhas, QCryptographicHash::Sha1).toBase64();
    EXPECT_EQ(lista[0].hash, QString::fromLatin1(aMao));
    EXPECT_TRUE(sefaz->requests().back().message.contains("<hashComprovante>" + aMao + "</hashComprovante>"));

    // An authorised receipt that is not cancelled blocks another one for the same note.
    EXPECT_EQ(RecusaNovoComprovante(lista),
              QStringLiteral("Já existe um evento de comprovante de entrega para esta nota fiscal."));
    EXPECT_TRUE(RecusaCancelamentoComprovante(lista.back()).isEmpty());
    ASSERT_TRUE(CancelaComprovante(*shared::ConexaoPrincipal, l.chave, lista.back()))
        << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(sefaz->eventLog().back().type, QStringLiteral("110131"));
    EXPECT_TRUE(sefaz->eventLog().back().detailSchemaValid)
        << qPrintable(sefaz->eventLog().back().detailSchemaMessage);
    // The list is a copy taken earlier, so it must be loaded again to show the cancellation.
    lista = ListaComprovantes(*shared::ConexaoPrincipal, l.idRegistro);
    EXPECT_EQ(lista.back().statusCanc, QStringLiteral("135"));
    EXPECT_EQ(RecusaCancelamentoComprovante(lista.back()), QStringLiteral("Evento já cancelado."));
    // Once cancelled, the receipt cannot be cancelled again, but it no longer stands in the way of
    // a new one.
    EXPECT_TRUE(RecusaNovoComprovante(lista).isEmpty());

    // This one leaves latitude and longitude unset, and it is accepted without them.
    TDadosComprovante outro = completos(QDateTime::currentDateTime().addSecs(-600));
    ASSERT_TRUE(ProcessaComprovante(*shared::ConexaoPrincipal, l.chave, l.idRegistro, outro,
                                    QDateTime::currentDateTime()));
    lista = ListaComprovantes(*shared::ConexaoPrincipal, l.idRegistro);
    ASSERT_EQ(lista.size(), 2u);
    // The cancelled receipt keeps its number: the new one takes 2 in the table and in the event
    // sent, instead of using 1 again.
    EXPECT_EQ(lista.back().nSeqEvento, 2);
    EXPECT_EQ(sefaz->eventLog().back().sequence, 2);
    DefineVersaoAplicativoComprovante({});
}

// The row is written before the note's XML is needed, so a failure there leaves a receipt in
// status 000 that blocks a new one and cannot be cancelled.
TEST_F(ComprovanteEntrega, SemXMLDaNotaFicaEmEdicao)
{
    emiteVenda();
    const TLinhaNFe l = linha();
    // The note's XML may lie in either folder, so both places are cleared. The results are ignored
    // because a file that is not there is just as good.
    QFile::remove(pasta + QStringLiteral("/log/") + l.chave + QStringLiteral("-nfe.xml"));
    QFile::remove(pasta + QStringLiteral("/log/NFe/") + l.chave + QStringLiteral("-nfe.xml"));
    TDadosComprovante d = completos(QDateTime::currentDateTime().addSecs(-3600));
    // The failure reaches the caller as an exception and not as a false return, so callers have to
    // be ready for both.
    EXPECT_THROW(ProcessaComprovante(*shared::ConexaoPrincipal, l.chave, l.idRegistro, d,
                                     QDateTime::currentDateTime()),
                 std::exception);
    const std::vector<TComprovanteEntrega> lista = ListaComprovantes(*shared::ConexaoPrincipal, l.idRegistro);
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].status, QStringLiteral("000"));
    EXPECT_EQ(lista[0].statusDes, QStringLiteral("Evento não autorizado"));
    // A receipt still at 000 gets its own wording, different from the one for a receipt already
    // authorised.
    EXPECT_EQ(RecusaNovoComprovante(lista),
              QStringLiteral(
                  "Já existe um evento de comprovante de entrega em edição, não é possível incluir novo."));
    EXPECT_EQ(RecusaCancelamentoComprovante(lista[0]),
              QStringLiteral("Evento ainda não autorizado, não é possível cancelar."));
}

} // namespace

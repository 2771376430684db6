// The Epson ESC/POS command set, the base of most receipt-printer models.
#include "platform/device/posprinter/fsc_image.h"
#include "platform/device/posprinter/pos_models.h"
#include "platform/device/posprinter/pos_printer.h"

namespace tavil::platform::posprinter {

// An index past the end reads as 0, so a short or empty reply looks like a clear bit. Where a
// clear bit carries a meaning, as the drawer bit does in LerStatusEpson, the caller has to test
// for an empty reply first. index must not be negative.
bool bitSet(const QByteArray &b, int index, int bit)
{
    return index < b.size() && (std::uint8_t(b[index]) >> bit) & 1;
}

// Lets a logo key be given as a digit character or as a plain number: '1' (0x31) and 1 both yield
// 1, while 'A' stays 65.
int KeyCodeNumerico(std::uint8_t keyCode)
{
    return keyCode >= '0' && keyCode <= '9' ? keyCode - '0' : keyCode;
}

// Builds FS q for one stored image. Its sizes x and y count units of 8 dots and its data runs
// column by column, so 100 x 50 dots give x = 13, y = 7 and 13 * 8 * 7 = 728 data bytes.
QByteArray ComandoGravarLogoLegado(const QByteArray &raster, int width, int height, int key)
{
    // The command below declares a single image, and FS q numbers its images from 1, so no other
    // key can be stored.
    if (key != 1)
        throw EPosPrinterException(QStringLiteral(
            "FscPosPrinter gravando Logo em modo Legado (FS q), somente aceita a posição \"1\""));
    QByteArrayList fatias;
    // Passing 0 bytes per column makes the whole height one slice, which is why the first slice is
    // the full picture.
    RasterStrToColumnStr(raster, width, 0, fatias);
    const int y = (height + 7) / 8;
    const int x = (width + 7) / 8;
    QByteArray dados = fatias.isEmpty() ? QByteArray() : fatias.first();
    // The printer takes exactly x * 8 * y bytes as picture data. A raster with fewer rows than
    // height is filled up with blank dots, as otherwise the commands that follow would be
    // swallowed as image.
    dados.resize(x * 8 * y, '\0');
    return Hex("1C 71 01") + LE16(x) + LE16(y) + dados;
}

// Fills the command table that the derived models start from and then patch. A cleared entry adds
// no bytes where commands are joined, which is how a model drops a feature.
TFscEscPosEpson::TFscEscPosEpson(TFscPosPrinter *owner) : TFscPosPrinterClass(owner)
{
    ModeloStr = QStringLiteral("EscPosEpson");
    Cmd.Zera = Hex("1B 40");
    Cmd.PuloDeLinha = Hex("0A");
    Cmd.PuloDePagina = Hex("0C");
    Cmd.EspacoEntreLinhasPadrao = Hex("1B 32");
    Cmd.EspacoEntreLinhas = Hex("1B 33");
    Cmd.FonteNormal = Hex("1B 21 00");
    Cmd.FonteA = Hex("1B 4D 00");
    Cmd.FonteB = Hex("1B 4D 01");
    Cmd.LigaNegrito = Hex("1B 45 01");
    Cmd.DesligaNegrito = Hex("1B 45 00");
    Cmd.LigaExpandido = Hex("1D 21 10");
    // GS ! holds width and height in one byte, so this is the same command that ends double
    // height: sending either one ends both.
    Cmd.DesligaExpandido = Hex("1D 21 00");
    Cmd.LigaAlturaDupla = Hex("1D 21 01");
    Cmd.DesligaAlturaDupla = Hex("1D 21 00");
    Cmd.LigaSublinhado = Hex("1B 2D 01");
    Cmd.DesligaSublinhado = Hex("1B 2D 00");
    Cmd.LigaInvertido = Hex("1D 42 01");
    Cmd.DesligaInvertido = Hex("1D 42 00");
    Cmd.LigaCondensado = Hex("0F");
    Cmd.DesligaCondensado = Hex("12");
    Cmd.AlinhadoEsquerda = Hex("1B 61 00");
    Cmd.AlinhadoCentro = Hex("1B 61 01");
    Cmd.AlinhadoDireita = Hex("1B 61 02");
    Cmd.CorteTotal = Hex("1D 56 00");
    Cmd.CorteParcial = Hex("1D 56 01");
    Cmd.Beep = Hex("1B 28 41 05 00 61 64 01 32 32");
    Cmd.LigaModoPagina = Hex("1B 4C");
    Cmd.DesligaModoPagina = Hex("1B 53");
    Cmd.ImprimePagina = Hex("1B 0C");
    // A derived constructor that assigns this list loses these entries, while one that uses +=
    // keeps them.
    TagsNaoSuportadas = {"<msi>", "<i>", "</i>"};
}

// ESC ! sets several styles with one byte, so changing one means sending the others again. The
// change is applied to a copy of FonteStatus and n is built from the result: bold switched on
// while underline is active gives 0x08 | 0x80 = 0x88. The two flags tell whether the model has
// italic at bit 6 and font B at bit 0 of that byte.
QByteArray TFscEscPosEpson::ComandoFonteComposto(TFscPosTipoFonte tipoFonte, bool ligar, bool italicoNoByte,
                                                 bool fonteBNoByte)
{
    using F = TFscPosTipoFonte;
    const bool composto = tipoFonte == F::ftCondensado || tipoFonte == F::ftExpandido ||
                          tipoFonte == F::ftNegrito || tipoFonte == F::ftSublinhado ||
                          tipoFonte == F::ftAlturaDupla || (italicoNoByte && tipoFonte == F::ftItalico) ||
                          (fonteBNoByte && tipoFonte == F::ftFonteB);
    // Styles without a bit in the byte, such as inverse, are left to ComandoFonteBase.
    if (!composto)
        return ComandoFonteBase(tipoFonte, ligar);
    TFscPosFonte f = PosPrinter->FonteStatus;
    f.set(tipoFonte, ligar);
    std::uint8_t n = 0;
    // With fonteBNoByte, condensed and font B share bit 0, so ending one leaves the bit set while
    // the other is still active.
    if (f.has(F::ftCondensado) || (fonteBNoByte && f.has(F::ftFonteB)))
        n |= 0x01;
    if (f.has(F::ftNegrito))
        n |= 0x08;
    if (f.has(F::ftAlturaDupla))
        n |= 0x10;
    if (f.has(F::ftExpandido))
        n |= 0x20;
    if (italicoNoByte && f.has(F::ftItalico))
        n |= 0x40;
    if (f.has(F::ftSublinhado))
        n |= 0x80;
    QByteArray out = Hex("1B 21") + char(n);
    // Inverse, and italic where it has no bit, cannot travel in n, so they are sent again after
    // the mode byte when active.
    if (f.has(F::ftInvertido))
        out += Cmd.LigaInvertido;
    if (!italicoNoByte && f.has(F::ftItalico))
        out += Cmd.LigaItalico;
    return out;
}

QByteArray TFscEscPosEpson::ComandoFonte(TFscPosTipoFonte tipoFonte, bool ligar)
{
    return ComandoFonteComposto(tipoFonte, ligar, false, false);
}

// Joins GS w (module width), GS h (height), GS H (text position) and GS k with the symbology m, a
// length byte and the data. MontarCodBarrasSemSubtipo depends on this order and on the 12 bytes
// before the length. The length is a single byte, so the data, code set prefix included, has to
// fit in 255.
QByteArray MontarCodBarrasEscPos(const TFscECFConfigBarras &cb, const QByteArray &tag,
                                 const QByteArray &codigo)
{
    char m;
    // A tag outside this chain returns codigo as it came, as plain text without a command.
    if (tag == "<upca>")
        m = 0x41;
    else if (tag == "<upce>")
        m = 0x42;
    else if (tag == "<ean13>")
        m = 0x43;
    else if (tag == "<ean8>")
        m = 0x44;
    else if (tag == "<code39>")
        m = 0x45;
    else if (tag == "<inter>")
        m = 0x46;
    else if (tag == "<codabar>")
        m = 0x47;
    else if (tag == "<code93>")
        m = 0x48;
    else if (tag == "<code128>" || tag == "<code128a>" || tag == "<code128b>" || tag == "<code128c>")
        m = 0x49;
    else if (tag == "<msi>")
        m = 0x52;
    else
        return codigo;
    QByteArray dados = codigo;
    // Symbology 0x49 expects the data to open with a code set selector. Set B is the default, and
    // data that already starts with '{' is taken to bring its own.
    if ((tag == "<code128>" || tag == "<code128b>") && !dados.startsWith('{'))
        dados.prepend("{B");
    else if (tag == "<code128a>" && !dados.startsWith('{'))
        dados.prepend("{A");
    else if (tag == "<code128c>") {
        // Code set C packs two digits into one byte, so an odd count gets a leading zero: "123"
        // becomes "0123" and goes out as {C followed by the bytes 1 and 23. The characters are not
        // checked here, so codigo must hold digits.
        QByteArray d = codigo;
        if (d.size() % 2 != 0)
            d.prepend('0');
        dados = "{C";
        for (qsizetype i = 0; i + 1 < d.size(); i += 2)
            dados += char((d[i] - '0') * 10 + (d[i + 1] - '0'));
    }
    // 0 means not configured and takes the default. Other values are forced into range: a width of
    // 9 becomes 4, and a height of 300 becomes 255, which still fits its byte.
    const int w = cb.LarguraLinha == 0 ? 2 : std::clamp(cb.LarguraLinha, 1, 4);
    const int h = cb.Altura == 0 ? 50 : std::clamp(cb.Altura, 1, 255);
    // GS H 2 prints the readable text below the bars, 0 leaves it out.
    const int s = cb.MostrarCodigo ? 2 : 0;
    return Hex("1D 77") + char(w) + Hex("1D 68") + char(h) + Hex("1D 48") + char(s) + Hex("1D 6B") + m +
           char(dados.size()) + dados;
}

// Serves a GS k that takes Code 128 data without a code set selector. The variants are folded into
// <code128> so that the shared builder does not pack digits. "ABC" comes back from it as {BABC
// with length 5 and leaves here as ABC with length 3.
QByteArray MontarCodBarrasSemSubtipo(const TFscECFConfigBarras &cb, const QByteArray &tag,
                                     const QByteArray &codigo)
{
    const QByteArray t = tag.startsWith("<code128") ? QByteArray("<code128>") : tag;
    const QByteArray cmd = MontarCodBarrasEscPos(cb, t, codigo);
    constexpr int kPrefixo = 12; // GS w, GS h, GS H and GS k with the symbology: the length byte follows
    // A tag the shared builder does not know comes back as bare text. It has no length byte to
    // rewrite, so it passes through.
    if (cmd.size() <= kPrefixo || !cmd.startsWith(Hex("1D 77")))
        return cmd;
    QByteArray dados = cmd.mid(kPrefixo + 1);
    const qsizetype chave = dados.indexOf('{');
    if (chave >= 0)
        dados.remove(chave, 2);
    return cmd.left(kPrefixo) + char(codigo.size()) + dados;
}

QByteArray TFscEscPosEpson::ComandoCodBarras(const QByteArray &tag, const QByteArray &codigo)
{
    return MontarCodBarrasEscPos(PosPrinter->ConfigBarras, tag, codigo);
}

// Chains the GS ( k functions in the order the symbol needs: model, module size, error correction,
// store, print. With primeiro false the model step is left to the caller. TFscEscDiebold patches
// fixed offsets of that shorter form, so the size and correction commands must stay 8 bytes each
// and the print command must remain the last 8.
QByteArray TFscEscPosEpson::QrCodeEpson(const QByteArray &codigo, bool primeiro)
{
    const TFscConfigQRCode &q = PosPrinter->ConfigQRCode;
    QByteArray out;
    if (primeiro)
        out += Hex("1D 28 6B 04 00 31 41") + char('0' + q.Tipo()) + '\0';
    out += Hex("1D 28 6B 03 00 31 43") + char(q.LarguraModulo());
    out += Hex("1D 28 6B 03 00 31 45") + char('0' + q.ErrorLevel());
    // The length counts 31 50 30 as well as the data: a code of 10 bytes gives 13, sent as 0D 00.
    out += Hex("1D 28 6B") + LE16(int(codigo.size()) + 3) + Hex("31 50 30") + codigo;
    out += Hex("1D 28 6B 03 00 31 51 30");
    return out;
}

QByteArray TFscEscPosEpson::ComandoQrCode(const QByteArray &codigo)
{
    return QrCodeEpson(codigo, true);
}

// ESC t takes the printer's own table index, not the code page number: pc852 is 0x12, which is 18.
// A page outside the list yields no bytes and so selects nothing.
QByteArray TFscEscPosEpson::ComandoPaginaCodigo(TFscPosPaginaCodigo pagina)
{
    switch (pagina) {
    case TFscPosPaginaCodigo::pc437:
        return Hex("1B 74 00");
    case TFscPosPaginaCodigo::pc850:
        return Hex("1B 74 02");
    case TFscPosPaginaCodigo::pc852:
        return Hex("1B 74 12");
    case TFscPosPaginaCodigo::pc860:
        return Hex("1B 74 03");
    case TFscPosPaginaCodigo::pc1252:
        return Hex("1B 74 10");
    default:
        return QByteArray();
    }
}

// Drawer numbers below 2 select the first output and the rest the second. Both pulse times go out
// as one byte, so they have to stay within 255.
QByteArray TFscEscPosEpson::ComandoGaveta(int numGaveta)
{
    const TFscConfigGaveta &g = PosPrinter->ConfigGaveta;
    return Hex("1B 70") + char(numGaveta < 2 ? 0 : 1) + char(g.TempoON) + char(g.TempoOFF);
}

// ESC T counts the direction in quarter turns, with left to right as the fallback 0. ESC W then
// takes left, top, width and height as 16-bit values, low byte first, in that order.
QByteArray TFscEscPosEpson::ComandoConfiguraModoPagina()
{
    const TFscConfigModoPagina &mp = PosPrinter->ConfigModoPagina;
    char d = 0;
    switch (mp.Direcao) {
    case TFscPosDirecao::dirTopoParaBaixo:
        d = 3;
        break;
    case TFscPosDirecao::dirDireitaParaEsquerda:
        d = 2;
        break;
    case TFscPosDirecao::dirBaixoParaTopo:
        d = 1;
        break;
    default:
        d = 0;
    }
    return Hex("1B 54") + d + ComandoEspacoEntreLinhas(mp.EspacoEntreLinhas) + Hex("1B 57") +
           LE16(mp.Esquerda) + LE16(mp.Topo) + LE16(mp.Largura) + LE16(mp.Altura);
}

// ESC $ places the horizontal position and GS $ the vertical one, which applies in page mode.
QByteArray TFscEscPosEpson::ComandoPosicionaModoPagina(QPoint ponto)
{
    return Hex("1B 24") + LE16(ponto.x()) + Hex("1D 24") + LE16(ponto.y());
}

// The wait goes out in tenths of a second in a single byte: 5 seconds become 50, and 25 seconds
// (250) are the most that fit.
QByteArray TFscEscPosEpson::ComandoEsperaSlip(int segundos)
{
    return Hex("1B 3D 01 1B 66 00") + char(std::uint8_t(segundos * 10)) + Hex("1B 4A 00");
}

// Either branch opens with ComandoEsperaSlip, directly or through ComandoLerCMC7, so the wait is
// set before the GS ( G commands go out.
QByteArray TFscEscPosEpson::ComandoCarregaCheque(bool lerCMC7, int segundosEspera)
{
    QByteArray out = lerCMC7 ? ComandoLerCMC7(0) : ComandoEsperaSlip(segundosEspera);
    return out + Hex("1D 28 47 02 00 30 04") + Hex("1D 28 47 02 00 54 01");
}

// FS a 0 starts the magnetic read. The text is not returned by this command string; LeituraCheque
// asks for it with FS b.
QByteArray TFscEscPosEpson::ComandoLerCMC7(int segundosEspera)
{
    return ComandoEsperaSlip(segundosEspera) + Hex("1C 28 66 08 00 00 FF 01 01 02 01 03 00") +
           Hex("1C 61 30 01");
}

// Page mode is left before FS a 2 ejects the check. Both Cmd entries follow the model's table, so
// a model that cleared DesligaModoPagina sends nothing in its place.
QByteArray TFscEscPosEpson::ComandoEjetarCheque()
{
    return Hex("10 05 03 18") + Cmd.DesligaModoPagina + Hex("1C 61 32") + Cmd.PuloDePagina;
}

// Returns the check line from its first '=' and without spaces, or nothing when the reply has no
// known header or reports a failed read. "_@ab =12 34" has a 2-byte header whose status '@' (0x40)
// has bit 5 clear, so the rest becomes "ab=1234" and then "=1234".
QByteArray TFscEscPosEpson::LeituraCheque()
{
    const QByteArray answer =
        PosPrinter->TxRx(Hex("1C 62"), 0, std::max(2000, PosPrinter->Device.TimeOutMilissegundos), true);
    // h is the header length. After '_' or "7*" the last header byte, at h - 1, is the status; a
    // reply that opens with '=' has none and is kept whole.
    int h = 0;
    if (answer.startsWith('_'))
        h = 2;
    else if (answer.startsWith("7*"))
        h = 3;
    else if (answer.startsWith('='))
        h = 1;
    QByteArray result;
    if (h == 1)
        result = answer.trimmed();
    else if ((h == 2 || h == 3) && !bitSet(answer, h - 1, 5))
        result = answer.mid(h).trimmed();
    if (!result.isEmpty()) {
        result.replace(" ", "");
        const qsizetype eq = result.indexOf('=');
        if (eq >= 0)
            result = result.mid(eq);
    }
    return result;
}

// Polls with DLE EOT and adds flags to status without clearing it first. The connection is opened
// when it is not active. An exception ends the polling with stErroLeitura, and flags found up to
// then stay in the set.
void TFscEscPosEpson::LerStatusEpson(TFscPosPrinterStatus &status)
{
    using S = TFscPosTipoStatus;
    try {
        if (!PosPrinter->Ativo())
            PosPrinter->Ativar();
        QByteArray b = PosPrinter->TxRx(Hex("10 04 01"));
        // The drawer counts as open when bit 2 is clear, and bitSet reads a missing byte as clear.
        // Without this test a silent printer would report an open drawer.
        if (!b.isEmpty()) {
            if (!bitSet(b, 0, 2))
                status.insert(S::stGavetaAberta);
            if (bitSet(b, 0, 3))
                status.insert(S::stOffLine);
            if (bitSet(b, 0, 5))
                status.insert(S::stErro);
            if (bitSet(b, 0, 6))
                status.insert(S::stImprimindo);
        }
        b = PosPrinter->TxRx(Hex("10 04 02"));
        if (!b.isEmpty()) {
            if (bitSet(b, 0, 2))
                status.insert(S::stTampaAberta);
            if (bitSet(b, 0, 3))
                status.insert(S::stImprimindo);
            if (bitSet(b, 0, 5))
                status.insert(S::stSemPapel);
            if (bitSet(b, 0, 6))
                status.insert(S::stErro);
        }
        b = PosPrinter->TxRx(Hex("10 04 04"));
        if (!b.isEmpty()) {
            // Both bits of a pair must be set before a paper state is reported.
            if (bitSet(b, 0, 2) && bitSet(b, 0, 3))
                status.insert(S::stPoucoPapel);
            if (bitSet(b, 0, 5) && bitSet(b, 0, 6))
                status.insert(S::stSemPapel);
        }
        if (PosPrinter->TemCheque() == 1) {
            // The slip and MICR replies share one layout and differ in the flag for bit 2. Three
            // of the four flags come from a clear bit, so an empty reply has to leave early.
            const auto slip = [&](const QByteArray &r, S primeiro) {
                if (r.isEmpty())
                    return;
                if (!bitSet(r, 0, 2))
                    status.insert(primeiro);
                if (bitSet(r, 0, 3))
                    status.insert(S::stAguardandoSlip);
                if (!bitSet(r, 0, 5))
                    status.insert(S::stTOF);
                if (!bitSet(r, 0, 6))
                    status.insert(S::stBOF);
            };
            slip(PosPrinter->TxRx(Hex("10 04 05")), S::stSlip);
            slip(PosPrinter->TxRx(Hex("10 04 08 01")), S::stMICR);
        }
    } catch (const std::exception &) {
        status.insert(S::stErroLeitura);
    }
}

void TFscEscPosEpson::LerStatus(TFscPosPrinterStatus &status)
{
    LerStatusEpson(status);
}

// Adds maker, firmware and model to Info through GS I. With firmwarePrimeiro the firmware query
// doubles as a probe: an empty answer returns false before anything is added or the other queries
// are sent.
bool TFscEscPosEpson::LerIdentificacao(bool firmwarePrimeiro)
{
    const auto texto = [this](const char *cmd) {
        return QString::fromLatin1(PosPrinter->TxRx(Hex(cmd), 0, 0, true));
    };
    if (firmwarePrimeiro) {
        const QString firmware = texto("1D 49 41");
        if (firmware.isEmpty())
            return false;
        AdicionarInfo(QStringLiteral("Firmware"), firmware);
    }
    AdicionarInfo(QStringLiteral("Fabricante"), texto("1D 49 42"));
    if (!firmwarePrimeiro)
        AdicionarInfo(QStringLiteral("Firmware"), texto("1D 49 41"));
    AdicionarInfo(QStringLiteral("Modelo"), texto("1D 49 43"));
    return true;
}

QString TFscEscPosEpson::LerInfo()
{
    Info.clear();
    LerIdentificacao(false);
    QString serial;
    // The serial number is optional: a failure is swallowed, and a blank result is tried once more
    // with the last TxRx argument turned to false. Exceptions from the other queries leave the
    // method.
    try {
        serial = QString::fromLatin1(PosPrinter->TxRx(Hex("1D 49 44"), 0, 0, true));
    } catch (const std::exception &) {
    }
    if (serial.trimmed().isEmpty()) {
        try {
            serial = QString::fromLatin1(PosPrinter->TxRx(Hex("1D 49 44"), 0, 0, false));
        } catch (const std::exception &) {
        }
    }
    AdicionarInfo(QStringLiteral("Serial"), serial);
    // With an empty reply the four features below are reported as absent, since bitSet then yields
    // false.
    const QByteArray b = PosPrinter->TxRx(Hex("1D 49 32"), 1);
    AdicionarInfoLogica(QStringLiteral("Guilhotina"), bitSet(b, 0, 1));
    AdicionarInfoLogica(QStringLiteral("Cheque"), bitSet(b, 0, 3));
    AdicionarInfoLogica(QStringLiteral(" MICR"), bitSet(b, 0, 3));
    AdicionarInfoLogica(QStringLiteral("Autenticacao"), bitSet(b, 0, 6));
    return Info.join(QStringLiteral("\r\n"));
}

// Prints a picture as ESC * bands of 24 dots; comLF tells whether a line feed follows each band.
// With 100 dots by 30 rows, a row takes 13 bytes, 18 blank rows are added, and two bands of 104
// columns x 3 bytes = 312 bytes go out. A width below 1 ends in EFscImage from RasterStrToAscII.
QByteArray ComandoImagemPorColunas(TFscPosPrinterClass &m, const QByteArray &raster, int width, bool comLF)
{
    // ESC * 33 takes three bytes (24 dots) for every column: a picture of fewer rows gets empty rows up to 24
    // so that no band is shorter than the command declares
    const int porLinha = (width + 7) / 8;
    QByteArray completo = raster;
    if (porLinha > 0) {
        const qsizetype linhas = raster.size() / porLinha;
        if (linhas % 24 != 0)
            completo.append(QByteArray((24 - linhas % 24) * porLinha, '\0'));
    }
    QByteArrayList fatias;
    RasterStrToColumnStr(completo, width, 3, fatias);
    const int colunas = (width + 7) / 8 * 8;
    // This spacing is for the bands alone. The last line puts the configured one back, or the text
    // after the picture would keep 16.
    QByteArray out = m.ComandoEspacoEntreLinhas(16);
    for (const QByteArray &banda : fatias) {
        out += Hex("1B 2A 21") + LE16(colunas) + banda;
        if (comLF)
            out += '\n';
    }
    return out + m.ComandoEspacoEntreLinhas(m.PosPrinter->EspacoEntreLinhas);
}

namespace {

// GS ( L has a 16-bit length, so a larger body switches to GS 8 L with 32 bits, low byte first:
// 70000 is 0x11170 and goes out as 70 11 01 00.
QByteArray comPrefixoGrafico(const QByteArray &corpo)
{
    if (corpo.size() > 65535) {
        const auto n = std::uint32_t(corpo.size());
        QByteArray len(4, '\0');
        for (int i = 0; i < 4; ++i)
            len[i] = char((n >> (8 * i)) & 0xFF);
        return Hex("1D 38 4C") + len + corpo;
    }
    return Hex("1D 28 4C") + LE16(int(corpo.size())) + corpo;
}

} // namespace

// Function 112 loads the graphic into the print buffer and prints nothing by itself; the short GS
// ( L at the end prints it. Width and height are in dots, and raster must hold (width + 7) / 8
// bytes for each of the height rows.
QByteArray TFscEscPosEpson::ComandoImagemRaster(const QByteArray &raster, int width, int height)
{
    const QByteArray corpo = QByteArray("0p0") + Hex("01 01") + '1' + LE16(width) + LE16(height) + raster;
    return comPrefixoGrafico(corpo) + Hex("1D 28 4C 02 00 30 32");
}

// KeyCode2 == 0 selects the older commands in this class: column bands here, FS p and FS q for
// logos. Other values select GS ( L.
QByteArray TFscEscPosEpson::ComandoImprimirImagemRasterStr(const QByteArray &raster, int width, int height)
{
    if (PosPrinter->ConfigLogo.KeyCode2 == 0)
        return ComandoImagemPorColunas(*this, raster, width, true);
    return ComandoImagemRaster(raster, width, height);
}

// GS ( L identifies a logo by two printable characters. The character '1' (49) passes, the number
// 1 does not, unlike in the FS commands, where KeyCodeNumerico accepts both.
void TFscEscPosEpson::VerificarKeyCodes()
{
    const auto faixa = [](std::uint8_t kc, const char *nome) {
        if (kc < 32 || kc > 126)
            throw EPosPrinterException(QLatin1String(nome) + QStringLiteral(" deve estar entre 32 a 126"));
    };
    faixa(PosPrinter->ConfigLogo.KeyCode1, "KeyCode1");
    faixa(PosPrinter->ConfigLogo.KeyCode2, "KeyCode2");
}

QByteArray TFscEscPosEpson::ComandoLogoEpson()
{
    const TFscConfigLogo &l = PosPrinter->ConfigLogo;
    if (l.KeyCode2 != 0) {
        VerificarKeyCodes();
        return Hex("1D 28 4C 06 00 30 45") + char(l.KeyCode1) + char(l.KeyCode2) + char(l.FatorX) +
               char(l.FatorY);
    }
    // FS p knows no scale beyond double: bit 0 doubles the width and bit 1 the height. Factors 3
    // and 1 give m = 1, and 2 and 2 give m = 3.
    const char m = char((l.FatorX > 1 ? 1 : 0) + (l.FatorY > 1 ? 2 : 0));
    return Hex("1C 70") + char(KeyCodeNumerico(l.KeyCode1)) + m;
}

QByteArray TFscEscPosEpson::ComandoLogo()
{
    return ComandoLogoEpson();
}

QByteArray TFscEscPosEpson::ComandoGravarLogoRasterStr(const QByteArray &raster, int width, int height)
{
    const TFscConfigLogo &l = PosPrinter->ConfigLogo;
    if (l.KeyCode2 != 0) {
        VerificarKeyCodes();
        const QByteArray corpo = QByteArray("0C0") + char(l.KeyCode1) + char(l.KeyCode2) + Hex("01") +
                                 LE16(width) + LE16(height) + '1' + raster + Hex("01");
        return comPrefixoGrafico(corpo);
    }
    return ComandoGravarLogoLegado(raster, width, height, KeyCodeNumerico(l.KeyCode1));
}

// The older branch has no delete command, so it overwrites the stored image with a single blank
// dot. That rounds up to x = 1, y = 1 and 8 zero bytes, and a key other than 1 still throws.
QByteArray TFscEscPosEpson::ComandoApagarLogo()
{
    const TFscConfigLogo &l = PosPrinter->ConfigLogo;
    if (l.KeyCode2 != 0) {
        VerificarKeyCodes();
        return Hex("1D 28 4C 04 00 30 42") + char(l.KeyCode1) + char(l.KeyCode2);
    }
    return ComandoGravarLogoLegado(QByteArray(1, '\0'), 1, 1, KeyCodeNumerico(l.KeyCode1));
}

} // namespace tavil::platform::posprinter

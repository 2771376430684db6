// The tag language of the receipt-printer component: the registered tags and what each one sends.
#include "platform/device/posprinter/pos_printer.h"

namespace tavil::platform::posprinter {

namespace {

// A row only makes a tag recognised. What it prints comes from a branch in traduzirTagTabela or
// traduzirBlocoTabela, or from the model; with neither, a simple tag yields nothing and a block
// tag yields its bare content.
struct TagDef
{
    // Written in lower case with its brackets, because the translators compare whole names such as
    // "</ce>" byte for byte.
    const char *nome;
    // UTF-8 text with accents, which registrarTags decodes as such.
    const char *ajuda;
    // True for a tag that encloses content. "<ce>" is a block tag while "</ce>" is also a simple
    // tag of its own, so an opening and a closing form can be two separate rows.
    bool bloco;
};

// In registration order (the order RetornarTags lists).
const TagDef kTags[] = {
    {"<e>", "Liga Expandido", false},
    {"</e>", "Desliga Expandido", false},
    {"<a>", "Liga Altura Dupla", false},
    {"</a>", "Desliga Altura Dupla", false},
    {"<n>", "Liga Negrito", false},
    {"</n>", "Desliga Negrito", false},
    {"<s>", "Liga Sublinhado", false},
    {"</s>", "Desliga Sublinhado", false},
    {"<c>", "Liga Condensado", false},
    {"</c>", "Desliga Condensado", false},
    {"<i>", "Liga Italico", false},
    {"</i>", "Desliga Italico", false},
    {"</fn>", "Fonte Normal", false},
    {"</fa>", "Liga Fonte Tipo A (normal)", false},
    {"</fb>", "Liga Fonte Tipo B (condensada)", false},
    {"<in>", "Liga Fonte Invertida (Fundo Preto)", false},
    {"</in>", "Desliga Fonte Invertida", false},
    {"</ae>", "Liga Alinhamento a Esquerda", false},
    {"</ce>", "Liga Alinhamento ao Centro", false},
    {"</ad>", "Liga Alinhamento a Direita", false},
    {"</linha_simples>", "Imprime Linha Simples", false},
    {"</linha_dupla>", "Imprime Linha Dupla", false},
    {"</pular_linhas>", "Pula N Linhas de acordo com propriedade do componente", false},
    {"</logo>", "Imprime Logotipo já gravado na Impressora (use utilitário do fabricante)", false},
    {"</corte>", "Efetua Corte, conforme configuração de \"TipoCorte\"", false},
    {"</corte_parcial>", "Efetua Corte Parcial no Papel (não disponivel em alguns modelos)", false},
    {"</corte_total>", "Efetua Corte Total no papel", false},
    {"</abre_gaveta>", "Aciona a abertura da Gaveta de Dinheiro", false},
    {"</beep>", "Emite um Beep na Impressora (não disponivel em alguns modelos)", false},
    {"</zera>",
     "Reseta as configurações de Fonte Alinhamento.\nAjusta Página de Código e Espaço entre Linhas", false},
    {"</lf>", "Pula para a própxima linha", false},
    {"</cr>", "Retorna para o Inicio da Linha", false},
    {"</reset>", "Reseta as configurações de Fonte Alinhamento", false},
    {"<ad>", "Texto Alinhado a Direita", true},
    {"<ae>", "Texto Alinhado a Esquerda", true},
    {"<ce>", "Texto Centralizado", true},
    {"<ean8>", "Cod.Barras EAN8 - 7 numeros e 1 dig.verificador", true},
    {"<ean13>", "Cod.Barras EAN13 - 12 numeros e 1 dig.verificador", true},
    {"<std>", "Cod.Barras \"Standard 2 of 5\" - apenas números, tamanho livre", true},
    {"<inter>", "Cod.Barras \"Interleaved 2 of 5\" - apenas números, tamanho PAR", true},
    {"<code11>", "Cod.Barras Code11 - apenas números, tamanho livre", true},
    {"<code39>", "Cod.Barras Code39 - Aceita: 0..9,A..Z, ,$,%,*,+,-,.,/, tamanho livre", true},
    {"<code93>", "Cod.Barras Code93 - Aceita: 0..9,A..Z,-,., ,$,/,+,%, tamanho livre", true},
    {"<code128>", "Cod.Barras Code128 - Todos os caracteres ASCII, tamanho livre", true},
    {"<upca>", "Cod.Barras UPCA - 11 numeros e 1 dig.verificador", true},
    {"<upce>", "Cod.Barras UPCE - 11 numeros e 1 dig.verificador", true},
    {"<codabar>", "Cod.Barras CodaBar - Aceita: 0..9,A..D,a..d,$,+,-,.,/,:, tamanho livre", true},
    {"<msi>", "Cod.Barra MSI - Apenas números, 1 dígito verificador", true},
    {"<code128a>", "Cod.Barras Code128 - Subtipo A", true},
    {"<code128b>", "Cod.Barras Code128 - Subtipo B (padrão) = <code128>", true},
    {"<code128c>", "Cod.Barras Code128 - Subtipo C (informar valores em BCD)", true},
    {"<qrcode>", "Cod.Barras QrCode", true},
    {"<abre_gaveta>", "Abertura de Gaveta Específica (1 ou 2)", true},
    {"<barra_mostrar>", "Configura se deve exibir conteudo abaixo do Cod.Barras: 0-NAO; 1-SIM", true},
    {"<barra_largura>", "Configura a Largura das Barras do Cod.Barras: 0 a 5. (0=default)", true},
    {"<barra_altura>", "Configura a Altura do Cod.Barras: 0 a 255. (0=default)", true},
    {"<qrcode>", "Imprime QRCode de acordo com \"ConfigQRCode\"", true},
    {"<qrcode_tipo>", "Configura o Tipo de QRCode: 1,2", true},
    {"<qrcode_largura>", "Configura a Largura do QRCode: 1 a 16", true},
    {"<qrcode_error>", "Configura o Error Level do QRCode: 0 a 3", true},
    {"<bmp>",
     "Imprime Imagem BMP monocromática. Conteúdo pode ser: Path da Imagem, Stream em Base64 ou AscII Art (0 "
     "e 1)",
     true},
    {"<mp>", "Liga Modo de Impressão em Página (em memória)", false},
    {"</mp>", "Desliga Modo de Impressão Página (em memória)", false},
    {"</mp_imprimir>", "Comanda a Impressão da Página na memória", false},
    {"<mp_direcao>",
     "Direção Texto no Modo Página: 0-Esquerda/Direta, 1-Topo/Baixo, 2-Direita/Esquerda, 3-Baixo/Topo", true},
    {"<mp_esquerda>", "Posição Inicial Horizontal Modo Página (Esquerda)", true},
    {"<mp_topo>", "Posição Inicial Vertical Modo Página (Topo)", true},
    {"<mp_largura>", "Largura da Região no Modo Página", true},
    {"<mp_altura>", "Altura da Região no Modo Página", true},
    {"<mp_espaco>", "Espaço entre Linhas na Região no Modo Página", true},
    {"</mp_configurar>", "Envia a configuração de Coordenadas da Região e direção do Modo Página", false},
    {"<mp_pos>", "Define Posição X,Y no Modo Página", true},
    {"<logo_imprimir>", "Configura a Impressão ou não do Logo Tipo: 0-NÃO, 1-SIM (default = 1)", true},
    {"<logo_kc1>", "Configura a posição KC1 do Logo a ser impresso. Ex: 0=48", true},
    {"<logo_kc2>", "Configura a posição KC2 do Logo a ser impresso. Ex: 1=49", true},
    {"<logo_fatorx>", "Configura o aumento Horizonal do Logo, de 1 a 4", true},
    {"<logo_fatory>", "Configura o aumento Vertical do Logo, de 1 a 4", true},
    {"<ignorar_tags>", "Ignora todas as Tags contidas no Bloco", true},
};

// Leaves `valor` untouched when the text is not a whole number, which lets callers pass a setting
// directly and keep its old value on bad input. Surrounding blanks are accepted: " 12 " gives 12,
// while "" and "1a" answer false.
bool paraInt(const QByteArray &texto, int &valor)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    if (ok)
        valor = v;
    return ok;
}

// "1"/"0", "S"/"N", "true"/"false"; unreadable answers false in `ok`.
bool paraBool(const QByteArray &texto, bool &ok)
{
    const QByteArray t = texto.trimmed().toLower();
    ok = true;
    if (t == "1" || t == "s" || t == "sim" || t == "true" || t == "t" || t == "y")
        return true;
    if (t == "0" || t == "n" || t == "nao" || t == "false" || t == "f")
        return false;
    // Any other whole number counts as true unless it is zero, so "2" is true and "00" is false.
    bool num = false;
    const int v = t.toInt(&num);
    if (num)
        return v != 0;
    ok = false;
    return false;
}

// Tags whose content becomes a bar code. "<qrcode>" is left out because it has its own model
// command and its content does not go through AjustarCodBarras.
const QByteArrayList kCodBarras = {"<ean8>",    "<ean13>",  "<std>",      "<inter>",    "<code11>",
                                   "<code39>",  "<code93>", "<code128>",  "<upca>",     "<upce>",
                                   "<codabar>", "<msi>",    "<code128a>", "<code128b>", "<code128c>"};

} // namespace

void TFscPosPrinter::registrarTags()
{
    for (const TagDef &t : kTags)
        m_tags.AddTag(QByteArray(t.nome), QString::fromUtf8(t.ajuda), t.bloco);
}

// Translates a simple tag in three steps: the model gets the first chance, the common table
// answers when the model declines, and the tag's effect on the printer state is then recorded.
QByteArray TFscPosPrinter::DoTraduzirTag(const QByteArray &tag)
{
    // An unsupported tag leaves no bytes, no log line and no state change, so FonteStatus does not
    // claim a font that was never sent.
    if (m_model->TagsNaoSuportadas.contains(tag))
        return QByteArray();
    QByteArray out;
    if (!m_model->TraduzirTag(tag, out))
        out = traduzirTagTabela(tag);
    // Runs whichever side translated the tag, so a model with its own commands keeps the state
    // current too. It comes after the translation, which therefore still sees the state from
    // before this tag.
    atualizarFonte(tag);
    GravarLog(QStringLiteral("TraduzirTag(") + QString::fromLatin1(tag) + QStringLiteral(") -> ") +
              TraduzirControles(out));
    return out;
}

// Common translation, built from the model's command table and command builders. A tag without a
// branch falls through to an empty answer.
QByteArray TFscPosPrinter::traduzirTagTabela(const QByteArray &tag)
{
    using F = TFscPosTipoFonte;
    const TFscPosComandos &c = m_model->Cmd;
    static const std::pair<const char *, F> fontes[] = {
        {"e", F::ftExpandido},  {"a", F::ftAlturaDupla}, {"n", F::ftNegrito},   {"s", F::ftSublinhado},
        {"c", F::ftCondensado}, {"i", F::ftItalico},     {"in", F::ftInvertido}};
    // The whole name is compared, brackets included, so "<in>" cannot be mistaken for "<i>" and
    // the order of the pairs does not matter.
    for (const auto &[nome, fonte] : fontes) {
        if (tag == QByteArray("<") + nome + ">")
            return m_model->ComandoFonte(fonte, true);
        if (tag == QByteArray("</") + nome + ">")
            return m_model->ComandoFonte(fonte, false);
    }
    // Shared by the three cut tags. The paper is advanced by LinhasEntreCupons in every case, but
    // the cut command is added only when CortaPapel is on; with it off, "</corte>" just feeds
    // paper.
    const auto corte = [&](bool parcial) {
        QByteArray out = m_model->ComandoPuloLinhas(LinhasEntreCupons);
        if (CortaPapel)
            out += parcial ? c.CorteParcial : c.CorteTotal;
        return out;
    };
    if (tag == "</fn>")
        return c.FonteNormal;
    // Despite their closing form, "</fa>" and "</fb>" are a pair of switches for one attribute:
    // font A is simply ftFonteB turned off.
    if (tag == "</fa>")
        return m_model->ComandoFonte(F::ftFonteB, false);
    if (tag == "</fb>")
        return m_model->ComandoFonte(F::ftFonteB, true);
    if (tag == "</ae>")
        return c.AlinhadoEsquerda;
    if (tag == "</ce>")
        return c.AlinhadoCentro;
    if (tag == "</ad>")
        return c.AlinhadoDireita;
    // The rule is plain text as wide as the current column count, so 48 columns give 48 dashes. No
    // line feed is added.
    if (tag == "</linha_simples>")
        return QByteArray(Colunas(), '-');
    if (tag == "</linha_dupla>")
        return QByteArray(Colunas(), '=');
    if (tag == "</pular_linhas>")
        return m_model->ComandoPuloLinhas(LinhasEntreCupons);
    // A logo turned off by "<logo_imprimir>" yields nothing here, while the tag still disappears
    // from the text.
    if (tag == "</logo>")
        return ConfigLogo.IgnorarLogo ? QByteArray() : m_model->ComandoLogo();
    // Only this tag follows the TipoCorte setting; the next two force their own kind of cut.
    if (tag == "</corte>")
        return corte(TipoCorte == TFscPosTipoCorte::ctParcial);
    if (tag == "</corte_parcial>")
        return corte(true);
    if (tag == "</corte_total>")
        return corte(false);
    if (tag == "</abre_gaveta>")
        return m_model->ComandoGaveta(1);
    if (tag == "</beep>")
        return c.Beep;
    if (tag == "</zera>")
        return c.Zera + m_model->ComandoInicializa();
    if (tag == "</lf>")
        return m_model->ComandoPuloLinhas(1);
    if (tag == "</cr>")
        return QByteArray("\r");
    if (tag == "</reset>")
        return c.Zera;
    if (tag == "<mp>")
        return c.LigaModoPagina;
    // The page is printed before page mode is switched off, so text still held in the page comes
    // out first.
    if (tag == "</mp>")
        return c.ImprimePagina + c.DesligaModoPagina;
    if (tag == "</mp_imprimir>")
        return c.ImprimePagina;
    if (tag == "</mp_configurar>")
        return m_model->ComandoConfiguraModoPagina();
    return QByteArray();
}

// Mirrors in the component's own fields what a simple tag has just done to the printer. Tags that
// change no tracked state, such as "</lf>", pass through without effect.
void TFscPosPrinter::atualizarFonte(const QByteArray &tag)
{
    using F = TFscPosTipoFonte;
    // Must hold the same pairs as the table in traduzirTagTabela. A font added to only one of them
    // would be sent without being recorded, or recorded without being sent.
    static const std::pair<const char *, F> fontes[] = {
        {"e", F::ftExpandido},  {"a", F::ftAlturaDupla}, {"n", F::ftNegrito},   {"s", F::ftSublinhado},
        {"c", F::ftCondensado}, {"i", F::ftItalico},     {"in", F::ftInvertido}};
    for (const auto &[nome, fonte] : fontes) {
        if (tag == QByteArray("<") + nome + ">")
            FonteStatus.insert(fonte);
        else if (tag == QByteArray("</") + nome + ">")
            FonteStatus.erase(fonte);
    }
    if (tag == "</fb>")
        FonteStatus.insert(F::ftFonteB);
    else if (tag == "</fa>")
        FonteStatus.erase(F::ftFonteB);
    else if (tag == "</ae>")
        Alinhamento = TFscPosTipoAlinhamento::alEsquerda;
    else if (tag == "</ce>")
        Alinhamento = TFscPosTipoAlinhamento::alCentro;
    else if (tag == "</ad>")
        Alinhamento = TFscPosTipoAlinhamento::alDireita;
    else if (tag == "<mp>")
        ModoPagina = true;
    else if (tag == "</mp>")
        ModoPagina = false;
    else if (tag == "</fn>") {
        // Starting from an empty set drops every attribute, font B included, and carries over only
        // the ftNormal bit.
        TFscPosFonte f;
        f.set(F::ftNormal, FonteStatus.has(F::ftNormal));
        FonteStatus = f;
    } else if (tag == "</zera>" || tag == "</reset>") {
        TFscPosFonte f;
        f.set(F::ftNormal, FonteStatus.has(F::ftNormal));
        // Unlike "</fn>", these two resets keep font B: a state of ftNegrito and ftFonteB becomes
        // ftFonteB alone.
        f.set(F::ftFonteB, FonteStatus.has(F::ftFonteB));
        FonteStatus = f;
        // "</zera>" also sends the initialisation command, so the printer counts as initialised
        // afterwards; "</reset>" sends only the Zera command and clears the flag.
        Inicializada = tag == "</zera>";
    }
}

// Block counterpart of DoTraduzirTag: model first, then the common table. `conteudo` arrives
// already decoded, so nested tags have been replaced by their output.
QByteArray TFscPosPrinter::DoTraduzirTagBloco(const QByteArray &tag, const QByteArray &conteudo)
{
    // The enclosed text still prints when the model lacks the tag; only the effect is lost.
    if (m_model->TagsNaoSuportadas.contains(tag))
        return conteudo;
    QByteArray out;
    if (!m_model->TraduzirTagBloco(tag, conteudo, out)) {
        // An empty result cannot tell "handled, nothing to print" from "unknown tag", hence the
        // separate flag. Without it the 4 in "<qrcode_largura>4</qrcode_largura>" would be printed
        // on the receipt.
        bool tratado = false;
        out = traduzirBlocoTabela(tag, conteudo, tratado);
        if (!tratado)
            out = conteudo;
    }
    GravarLog(QStringLiteral("TraduzirTagBloco(") + QString::fromLatin1(tag) + QStringLiteral(", ") +
              TraduzirControles(conteudo) + QStringLiteral(") -> ") + TraduzirControles(out));
    return out;
}

// Three kinds of tag meet here: some return text or a command made from the content, some only
// store a setting and return nothing, and unknown ones come back with `tratado` false. Settings
// last beyond the text being decoded, because they are kept in the component's fields.
QByteArray TFscPosPrinter::traduzirBlocoTabela(const QByteArray &tag, const QByteArray &conteudo,
                                               bool &tratado)
{
    tratado = true;
    if (tag == "<ad>" || tag == "<ae>" || tag == "<ce>") {
        const int cols = Colunas();
        // Content as wide as the line or wider is cut at the right edge for all three alignments,
        // which also keeps `falta` above zero below. Width is counted in bytes.
        if (conteudo.size() >= cols)
            return conteudo.left(cols);
        const int falta = cols - int(conteudo.size());
        if (tag == "<ad>")
            return QByteArray(falta, ' ') + conteudo;
        if (tag == "<ae>")
            return conteudo + QByteArray(falta, ' ');
        // An odd remainder puts the extra blank on the right: 5 bytes in 48 columns leave 43
        // blanks, 21 before and 22 after.
        return QByteArray(falta / 2, ' ') + conteudo + QByteArray(falta - falta / 2, ' ');
    }
    if (kCodBarras.contains(tag))
        return m_model->ComandoCodBarras(tag, AjustarCodBarras(conteudo, tag));
    if (tag == "<qrcode>")
        return m_model->ComandoQrCode(conteudo);
    int n = 0;
    if (tag == "<abre_gaveta>") {
        // Unreadable content opens drawer 1, the same one as the simple tag "</abre_gaveta>".
        if (!paraInt(conteudo, n))
            n = 1;
        return m_model->ComandoGaveta(n);
    }
    if (tag == "<barra_mostrar>") {
        bool ok = false;
        const bool v = paraBool(conteudo, ok);
        // Unreadable content keeps the previous setting instead of switching the text off.
        if (ok)
            ConfigBarras.MostrarCodigo = v;
        return QByteArray();
    }
    if (tag == "<barra_largura>") {
        // Writes straight into the setting; paraInt leaves the old width in place when the content
        // is not a number.
        paraInt(conteudo, ConfigBarras.LarguraLinha);
        return QByteArray();
    }
    if (tag == "<barra_altura>") {
        paraInt(conteudo, ConfigBarras.Altura);
        return QByteArray();
    }
    // The setters limit the value to their own range, so a width of 20 is stored as 16. Content
    // that is not a number changes nothing.
    if (tag == "<qrcode_tipo>" || tag == "<qrcode_largura>" || tag == "<qrcode_error>") {
        if (paraInt(conteudo, n)) {
            if (tag == "<qrcode_tipo>")
                ConfigQRCode.SetTipo(n);
            else if (tag == "<qrcode_largura>")
                ConfigQRCode.SetLarguraModulo(n);
            else
                ConfigQRCode.SetErrorLevel(n);
        }
        return QByteArray();
    }
    if (tag == "<bmp>")
        return ComandoImagemBloco(conteudo);
    if (tag == "<mp_direcao>") {
        if (!paraInt(conteudo, n))
            n = 0;
        ConfigModoPagina.Direcao = TFscPosDirecao(n);
        return QByteArray();
    }
    // These only store the region; the command that configures page mode is produced later by
    // "</mp_configurar>". Set all the values before that tag.
    if (tag == "<mp_esquerda>" || tag == "<mp_topo>" || tag == "<mp_largura>" || tag == "<mp_altura>" ||
        tag == "<mp_espaco>") {
        if (paraInt(conteudo, n)) {
            if (tag == "<mp_esquerda>")
                ConfigModoPagina.Esquerda = n;
            else if (tag == "<mp_topo>")
                ConfigModoPagina.Topo = n;
            else if (tag == "<mp_largura>")
                ConfigModoPagina.Largura = n;
            else if (tag == "<mp_altura>")
                ConfigModoPagina.Altura = n;
            else
                ConfigModoPagina.EspacoEntreLinhas = std::uint8_t(n);
        }
        return QByteArray();
    }
    if (tag == "<mp_pos>") {
        // "10,20" gives x 10 and y 20, "10" gives (10, 0), and a part that cannot be read counts
        // as 0. Unlike the region tags, this one answers with a command at once.
        const qsizetype comma = conteudo.indexOf(',');
        int x = 0, y = 0;
        if (!paraInt(comma < 0 ? conteudo : conteudo.left(comma), x))
            x = 0;
        // The test for a missing comma must come first: with `comma` at -1, mid(0) would return
        // the whole content and "10" would set y to 10 as well.
        if (comma < 0 || !paraInt(conteudo.mid(comma + 1), y))
            y = 0;
        return m_model->ComandoPosicionaModoPagina(QPoint(x, y));
    }
    if (tag == "<logo_imprimir>") {
        bool ok = false;
        const bool v = paraBool(conteudo, ok);
        // The tag says "print" while the field says "ignore", so the value is inverted: "1" stores
        // false. For unreadable content the current field is inverted twice and stays as it was.
        ConfigLogo.IgnorarLogo = !(ok ? v : !ConfigLogo.IgnorarLogo);
        return QByteArray();
    }
    if (tag == "<logo_kc1>" || tag == "<logo_kc2>" || tag == "<logo_fatorx>" || tag == "<logo_fatory>") {
        if (paraInt(conteudo, n)) {
            const auto b = std::uint8_t(n);
            if (tag == "<logo_kc1>")
                ConfigLogo.KeyCode1 = b;
            else if (tag == "<logo_kc2>")
                ConfigLogo.KeyCode2 = b;
            else if (tag == "<logo_fatorx>")
                ConfigLogo.FatorX = b;
            else
                ConfigLogo.FatorY = b;
        }
        return QByteArray();
    }
    // No branch matched, so the caller falls back to the plain content.
    tratado = false;
    return conteudo;
}

// Passes each piece straight to the model and keeps nothing here.
void TFscPosPrinter::DoAdicionarBlocoResposta(const QByteArray &parte)
{
    m_model->AdicionarBlocoResposta(parte);
}

} // namespace tavil::platform::posprinter

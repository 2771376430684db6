/*
 * Decides what the boleto wallet window offers and accepts for a bank, without touching the
 * database. Most functions fetch the bank's row through Linhas and turn its flags, limits and
 * texts into defaults, lists, visibility flags or messages, so a bank's behaviour mostly changes
 * in that row and not here. The Sai functions adjust a wallet in place so that related fields
 * agree. ValidaCarteira then checks the whole wallet and stops at the first failure. The only
 * outside state it reads is whether the certificate and key files exist.
 */
#include "backoffice/finance/bankfiles/boleto_wallet_rules.h"

#include <QDir>
#include <QFileInfo>

#include "backoffice/finance/banks/tabela_bancos.h"

namespace tavil::backoffice {

namespace {

// Exact, case-sensitive match. The keys are read as Latin-1, which is enough for the plain ASCII
// wallet names of kTiposPorCarteira; an accented key would not match its UTF-8 bytes.
bool um(const QString &valor, std::initializer_list<const char *> lista)
{
    for (const char *item : lista)
        if (valor == QLatin1String(item))
            return true;
    return false;
}

// Lines of the wallet-type list: by the catalogue wallet's name, then by the bank.
struct TLinhaTipos
{
    // The lists do not own their texts: they view arrays that live as long as the static table. A
    // row built inside a function and kept after it would dangle.
    std::initializer_list<const char *> chaves;
    std::initializer_list<const char *> linhas;
};

// A name stands in one row only, so "17-019" yields three types and "SIGCB CR" one. ValidaCarteira
// compares the chosen type with two of these texts in full, so rewording them here alone would
// silently switch off its convênio limits.
const TLinhaTipos kTiposPorCarteira[] = {
    {{"18-019", "17-027", "17-035", "17-019"},
     {"1 (nosso n.c/11 posições)", "2 (nosso n.c/17 posições)", "1 (nosso n.c/17 posições)"}},
    {{"CSR"}, {"102 (Simples S/Registro)"}},
    {{"ECR"}, {"101 (Simples C/Registro)"}},
    {{"SR"}, {"1 (nosso n.c/14 posições)", "2 (nosso n.c/17 posições)"}},
    {{"SIGCB SR", "SIGCB CR"}, {"Nosso nº c/ 17 posições"}},
    {{"SICOB CR"}, {"Nosso nº c/ 11 posições"}},
};

// The wallet window's rows of the bank's file (the defaults of a bank without a file).
const bankfiles::TCarteiraBanco &Linhas(const QString &codBanco)
{
    // Static because the function returns a reference: an unknown bank gets this shared empty row,
    // and callers need no null test.
    static const bankfiles::TCarteiraBanco nenhum{};
    const bankfiles::TBanco *b = bankfiles::Banco(codBanco);
    return b ? b->Carteira : nenhum;
}

// Both ends of a range count as inside. An empty list gives false, so a caller that takes "no
// ranges" as "no limit" must test the size first, as ValidaCarteira does.
bool Entre(qint64 valor, std::initializer_list<bankfiles::TFaixaDias> faixas)
{
    for (const bankfiles::TFaixaDias &f : faixas)
        if (valor >= f.De && valor <= f.Ate)
            return true;
    return false;
}

// Differs from um only in the capital letter and in taking UTF-16 texts, the form used in the bank
// rows.
bool Um(const QString &valor, std::initializer_list<const char16_t *> lista)
{
    for (const char16_t *item : lista)
        if (valor == QStringView(item))
            return true;
    return false;
}

// Decodes as UTF-8, unlike um, because these rows carry accents such as "posições".
void acrescenta(QStringList &lista, std::initializer_list<const char *> linhas)
{
    for (const char *linha : linhas)
        lista << QString::fromUtf8(linha);
}

QString obrigatorio(const QString &nome)
{
    return QStringLiteral("Campo %1 deve ser preenchido.").arg(nome);
}

} // namespace

// Pads on the left up to three characters: "1" becomes "001", " 33 " becomes "033" and an empty
// code "000". A longer code is only trimmed, never cut.
QString CodigoBanco3(const QString &codigo)
{
    const QString c = codigo.trimmed();
    return c.size() >= 3 ? c : c.rightJustified(3, QLatin1Char('0'));
}

// Fields not set here keep the defaults of TCarteiraBoleto. The 5%, 0,05% and 05 dias in the
// instruction lines are plain text; no numeric field is filled from them.
TCarteiraBoleto CarteiraPadrao(const QString &codBanco, std::optional<qint64> impressora)
{
    TCarteiraBoleto c;
    c.especie = QString::fromUtf16(Linhas(codBanco).EspeciePadrao);
    c.aceite = QStringLiteral("S");
    c.localPgto = QStringLiteral("Pagável em qualquer agência bancária até o vencimento");
    c.linhaInst[0] = QStringLiteral("Após vencto cobrar multa de 5% ");
    c.linhaInst[1] = QStringLiteral("juros de mora de 0,05% ao dia");
    c.linhaInst[2] = QStringLiteral("Protestar 05 dias após o vencimento");
    c.formPapel = QStringLiteral("A");
    c.impressora = impressora;
    c.jurosTipo = QStringLiteral("D");
    c.baixaDevolucao = QStringLiteral("1");
    c.ativo = 1;
    c.msgDoc = QStringLiteral("A");
    c.tipoGeracao = 0;
    c.boletoHibrido = QStringLiteral("0");
    return c;
}

// The order is the wallet's own rows, then "1", then the bank's rows. Nothing removes duplicates,
// and the list is empty when neither the name nor the bank brings a type.
QStringList ListaTiposCarteira(const QString &nomeCarteira, const QString &codBanco)
{
    QStringList lista;
    const QString nome = nomeCarteira.trimmed();
    for (const auto &linha : kTiposPorCarteira)
        if (um(nome, linha.chaves))
            acrescenta(lista, linha.linhas);
    const bankfiles::TCarteiraBanco &banco = Linhas(codBanco);
    if (Um(nome, banco.CarteirasTipoUm))
        lista << QStringLiteral("1");
    for (const char16_t *linha : banco.Tipos)
        lista << QString::fromUtf16(linha);
    return lista;
}

QStringList ListaEspecies(const QString &codBanco)
{
    QStringList lista{
        QStringLiteral("01 CH Cheque"),
        QStringLiteral("02 DM Duplicata Mercantil"),
        QStringLiteral("03 DMI Duplicata Mercantil p/ Indicação"),
        QStringLiteral("04 DS Duplicata de Serviço"),
        QStringLiteral("05 DSI Duplicata de Serviço p/ Indicação"),
        QStringLiteral("06 DR Duplicata Rural"),
        QStringLiteral("07 LC Letra de Câmbio"),
        QStringLiteral("08 NCC Nota de Crédito Comercial"),
        QStringLiteral("09 NCE Nota de Crédito a Exportação"),
        QStringLiteral("10 NCI Nota de Crédito Industrial"),
        QStringLiteral("11 NCR Nota de Crédito Rural"),
        QStringLiteral("12 NP Nota Promissória"),
        QStringLiteral("13 NPR Nota Promissória Rural"),
        QStringLiteral("14 TM Triplicata Mercantil"),
        QStringLiteral("15 TS Triplicata de Serviço"),
        QStringLiteral("16 NS Nota de Seguro"),
        QStringLiteral("17 RC Recibo"),
        QStringLiteral("18 FAT Fatura"),
        QStringLiteral("19 ND Nota de Débito"),
        QStringLiteral("20 AP Apólice de Seguro"),
        QStringLiteral("21 ME Mensalidade Escolar"),
        QStringLiteral("22 PC Parcela de Consórcio"),
        QStringLiteral("23 NF Nota Fiscal"),
        QStringLiteral("24 DD Documento de Dívida"),
        QStringLiteral("25 CPR Cédula de Produto Rural"),
        QStringLiteral("99 OU Outros"),
    };
    // Only the first row can differ by bank; without a text of its own the bank keeps "01 CH
    // Cheque".
    if (const char16_t *primeira = Linhas(codBanco).PrimeiraEspecie)
        lista[0] = QString::fromUtf16(primeira);
    return lista;
}

// Two of these texts end in a space, so a comparison with the whole text must include it.
QStringList ListaTiposCobranca()
{
    return {QStringLiteral("Sem modalidade"), QStringLiteral("04DSC - Mod. Descontada "),
            QStringLiteral("08VDR - Mod. BBVendor"), QStringLiteral("02VIN - Mod. Vinculada ")};
}

QStringList ListaCodigosProtesto756()
{
    return {QStringLiteral("1 - Protestar dias corridos"), QStringLiteral("3 - Não Protestar/Não Negativar"),
            QStringLiteral("8 - Negativação sem Protesto"),
            QStringLiteral("9 - Cancelamento Protesto/Negativação Automática")};
}

QStringList ListaOcorrencias341()
{
    return {QStringLiteral("10 - NÃO PROTESTAR"), QStringLiteral("17 - DEVOLVER APÓS 60 DIAS DO VENCIMENTO"),
            QStringLiteral("34 - PROTESTAR APÓS XX DIAS CORRIDOS DO VENCIMENTO "),
            QStringLiteral("66 - ENTRADA EM NEGATIVAÇÃO EXPRESSA (IMPRIME: SUJEITO A NEGATIVAÇÃO APÓS O "
                           "VENCIMENTO)")};
}

// The first row that starts with the value wins, so a short value can hit an earlier row: in
// ListaOcorrencias341 "34" gives 2, but "1" gives 0, the row of "10".
int IndiceQueComeca(const QStringList &linhas, const QString &valor)
{
    // Every text starts with the empty string, so without this test an empty value would select
    // row 0.
    if (valor.isEmpty())
        return -1;
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas.at(i).startsWith(valor, Qt::CaseInsensitive))
            return i;
    return -1;
}

bool OfereceGeracao(const QString &codBanco)
{
    return Linhas(codBanco).Geracao;
}

// Apresenta and ClientId are independent: a bank without the first keeps the defaults for that
// group but can still show the API fields. The last two flags are set for any bank, including one
// without a row.
TApresentacaoBanco ApresentacaoBanco(const QString &codBanco, const QString &nomeCarteira)
{
    TApresentacaoBanco a;
    const bankfiles::TCarteiraBanco &l = Linhas(codBanco);
    if (l.Apresenta) {
        a.faixas = l.Faixas;
        a.multaJuros = l.MultaJuros;
        a.diasProtesto = l.DiasProtesto;
        a.jurosTipoEspecie = l.JurosTipoEspecie;
        a.rotuloTaxaJuros = l.RotuloTaxa;
        a.tipoCobranca = l.TipoCobranca;
        a.listaProtesto756 = l.Protesto756;
        a.protestar756 = l.Protesto756;
        // The pointer is tested first because a null QStringView equals an empty name, which would
        // turn cnab on for a wallet without a name.
        a.cnab = l.Cnab || (l.CarteiraComCnab && nomeCarteira.trimmed() == QStringView(l.CarteiraComCnab));
        a.ocorrencia341 = l.Ocorrencia;
        a.negativar = l.Negativar;
        a.geracao = l.Geracao;
    }
    if (l.ClientId) {
        a.clientId = true;
        a.hibrido = l.Hibrido;
        a.clientSecret = l.ClientSecret;
        a.transmissaoRemessa = false;
    }
    a.mensalForcado = l.MensalForcado;
    a.postoBeneficiario = !l.SemPostoBeneficiario;
    return a;
}

// For a bank without a choice of generation, `api` is ignored and the flags not set keep their
// defaults. For the others, `api` swaps the remittance field for the client id.
TRegrasGeracao RegrasGeracao(const QString &codBanco, bool api, bool exibeHibrido)
{
    TRegrasGeracao r;
    if (!OfereceGeracao(codBanco)) {
        // Only the hybrid rule: what the opening presentation shows, hidden without the parameter.
        r.hibrido = exibeHibrido && ApresentacaoBanco(codBanco, {}).hibrido;
        // The empty wallet name is harmless here: it only influences cnab, which is not read.
        r.clientId = ApresentacaoBanco(codBanco, {}).clientId;
        r.clientSecret = ApresentacaoBanco(codBanco, {}).clientSecret;
        r.convenioTransmissaoRemessa = ApresentacaoBanco(codBanco, {}).transmissaoRemessa;
        return r;
    }
    const bankfiles::TCarteiraBanco &l = Linhas(codBanco);
    r.convenioTransmissaoRemessa = !api;
    r.clientId = api;
    r.clientSecret = api && l.ApiClientSecret;
    r.developerKey = api && l.ApiDeveloperKey;
    r.ferramentas = api && l.ApiFerramentas;
    r.hibrido = api && l.ApiHibrido && exibeHibrido;
    // False only when the bank locks these controls and the API is chosen; other banks with
    // generation get true both ways.
    r.juroMultaApos756 = !(l.ApiTravaControles && api);
    r.controles756 = !(l.ApiTravaControles && api);
    r.rotulosCresol = l.ApiCresol && api;
    // For a bank with ApiCresol exactly one of this flag and tipoPelaLista is true; for the others
    // both are false.
    r.tipoTravadoApi = l.ApiCresol && api;
    r.tipoPelaLista = l.ApiCresol && !api;
    return r;
}

// Protest and negativação days exclude each other, and the field just left wins: with 5 protest
// days, 10 negativação days are cleared. A protest of 0 or empty clears nothing.
void SaiDiasProtesto(TCarteiraBoleto &c)
{
    if (c.protestoDias.value_or(0) >= 1 && c.negativarDias.value_or(0) > 0)
        c.negativarDias.reset();
}

// Returns an empty text when the value is accepted. On a refusal the typed value stays in the
// wallet and the protest days are not cleared yet.
QString SaiDiasNegativar(const QString &codBanco, TCarteiraBoleto &c)
{
    // Must come before the range test: a 0 means empty here and would otherwise be refused by a
    // bank whose minimum is above 0.
    if (c.negativarDias && *c.negativarDias == 0)
        c.negativarDias.reset();
    if (c.negativarDias) {
        const qint64 dias = *c.negativarDias;
        const bankfiles::TCarteiraBanco &l = Linhas(codBanco);
        // A maximum of 0 means the bank sets no limits.
        if (l.NegativarMax > 0 && (dias < l.NegativarMin || dias > l.NegativarMax))
            return QStringLiteral("Conforme manual do %1 é permitido informar no campo Dias para negativar "
                                  "os valor entre %2 e %3 dias.")
                .arg(QString::fromUtf16(l.ManualNegativar))
                .arg(l.NegativarMin)
                .arg(l.NegativarMax);
    }
    if (c.protestoDias.value_or(0) > 0 && c.negativarDias.value_or(0) > 0)
        c.protestoDias.reset();
    return {};
}

// Keeps the current number inside the range, start included and end excluded. With 160 to 200, a
// current 170 stays, while 150 or 200 goes back to 160. An empty end counts as 0, so a current
// number of 0 or more is reset.
void SaiFaixaInicial(TCarteiraBoleto &c)
{
    const qint64 ini = c.faixaIni.value_or(0);
    const qint64 atu = c.faixaAtu.value_or(0);
    if (!(atu >= ini && atu < c.faixaFim.value_or(0)))
        c.faixaAtu = c.faixaIni;
}

int LinhasTexto(const QString &texto)
{
    if (texto.isEmpty())
        return 0;
    QString t = texto;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList linhas = t.split(QLatin1Char('\n'));
    // One final line break does not open a new line: "a\n" counts 1 and "a\n\n" counts 2.
    if (linhas.size() > 1 && linhas.last().isEmpty())
        linhas.removeLast();
    return int(linhas.size());
}

// Returns the first failure, or nullopt when all checks pass, so the order of the tests decides
// which message appears. The wallet is not changed. Failures of the bank-API checks carry
// `informacao` as true, the earlier ones false.
std::optional<TFalhaCarteira> ValidaCarteira(const TContextoCarteira &ctx, bool api,
                                             const QString &pastaPrograma)
{
    namespace f = campo_carteira;
    const TCarteiraBoleto &c = ctx.carteira;
    const QString &banco = ctx.codBanco;
    const bankfiles::TCarteiraBanco &l = Linhas(banco);
    auto falha = [](const QString &mensagem, const QString &campo, bool informacao = false) {
        return std::optional<TFalhaCarteira>(TFalhaCarteira{mensagem, campo, informacao});
    };
    // Counts digits and skips punctuation, so a convênio "123.456-7" has 7 and fails the limit of
    // 6 but passes the limit of 7.
    auto digitos = [](const QString &texto) {
        int n = 0;
        for (const QChar ch : texto)
            n += ch.isDigit() ? 1 : 0;
        return n;
    };
    auto existe = [&pastaPrograma](const QString &arquivo) {
        return QFileInfo::exists(QDir(pastaPrograma).filePath(arquivo));
    };

    if (!c.idPortador)
        return falha(obrigatorio(QStringLiteral("Portador")), f::Portador);
    if (l.ApiCresol && OfereceGeracao(banco) && !api && c.tipoCart == QLatin1String("API"))
        return falha(
            QStringLiteral("Tipo incompatível com via de Geração! \r\rPara geração via arquivo de Remessa "
                           "não é permitido o tipo API."),
            f::Geracao);
    if (c.tipoCart == QStringLiteral("1 (nosso n.c/11 posições)") && digitos(c.convenio.trimmed()) > 6)
        return falha(
            QStringLiteral("Campo convênio deve ter no máximo 6 dígitos para a carteira selecionada."),
            f::Convenio);
    if (c.tipoCart == QStringLiteral("2 (nosso n.c/17 posições)") && digitos(c.convenio.trimmed()) > 7)
        return falha(
            QStringLiteral("Campo convênio deve ter no máximo 7 dígitos para a carteira selecionada."),
            f::Convenio);
    if (c.localPgto.trimmed().isEmpty())
        return falha(obrigatorio(QStringLiteral("Local Pagto")), f::LocalPgto);
    // Checked only when the start is above 0. The end must be strictly greater: 100 to 100 is
    // refused, and so is an empty end, which counts as 0.
    if (c.faixaIni.value_or(0) > 0 && !(*c.faixaIni < c.faixaFim.value_or(0)))
        return falha(QStringLiteral("O campo \"Faixa final\" deve ser maior que \"Faixa inicial\"."),
                     f::FaixaFim);
    // Compares with the number loaded, so a reset by SaiFaixaInicial to a lower start is refused
    // here. Clearing the field counts as 0.
    if (ctx.faixaAtuCarregada && c.faixaAtu.value_or(0) < *ctx.faixaAtuCarregada)
        return falha(QStringLiteral("O campo \"Faixa Atual\" não pode ser alterado para um valor inferior."),
                     f::FaixaAtual);
    if (l.DiasProtestoPermitidos.size() > 0 && c.protestoDias &&
        !Entre(*c.protestoDias, l.DiasProtestoPermitidos))
        return falha(QStringLiteral("Dias para protesto inválido."), f::DiasProtesto);
    // The remittance number is not checked when the boletos go through the API. `api` alone is not
    // enough: the bank must offer the choice.
    if (!(OfereceGeracao(banco) && api)) {
        if (ctx.numRemessaCarregada && c.numRemessa.value_or(0) < *ctx.numRemessaCarregada)
            return falha(
                QStringLiteral("Não é possível alterar o Número da Remessa para um valor inferior ao atual."),
                f::NumRemessa);
        if (c.numRemessa.value_or(0) > 999999999)
            return falha(QStringLiteral("Valor maior que o permitido.\rCampo Número da Remessa."),
                         f::NumRemessa);
    }
    if (l.CedenteObrigatorio && c.codCedente.trimmed().isEmpty())
        return falha(obrigatorio(QStringLiteral("Código do beneficiário")) +
                         QStringLiteral("\rCaso não possua, preencher com o número da conta."),
                     f::CodCedente);
    // Without a TipoProtestoMinimo the minimum holds for any type and refuses 0 too. With one, it
    // holds for that type only and 0 passes. For a minimum of 3, 2 days are refused with "03
    // dias".
    if (l.ProtestoMinimo > 0 && c.protestoDias && *c.protestoDias < l.ProtestoMinimo &&
        (!l.TipoProtestoMinimo || (c.tipoCart == QStringView(l.TipoProtestoMinimo) && *c.protestoDias != 0)))
        return falha(QStringLiteral("Dias para protesto menor que o permitido: %1 dias.")
                         .arg(l.ProtestoMinimo, 2, 10, QLatin1Char('0')),
                     f::DiasProtesto);
    if (LinhasTexto(c.textoBanco) >= 5)
        return falha(QStringLiteral("Para o campo Texto do Banco o limite de linhas é 4."), f::TextoBanco);

    // The bank-API checks.
    const bankfiles::TChecagemApi &ch = l.ChecagemApi;
    // A bank without a Nome here has no such checks; SempreChecada runs them even when the API is
    // not chosen. A missing file is reported without a field.
    if (ch.Nome && (ch.SempreChecada || (OfereceGeracao(banco) && api))) {
        const QString nome = QString::fromUtf16(ch.Nome);
        auto campoObrigatorio = [&](const char16_t *rotulo) {
            return QStringLiteral("O campo %1 é obrigatório para o banco %2.")
                .arg(QString::fromUtf16(rotulo), nome);
        };
        // A length of 0 in the bank's row switches the test off; the same goes for the posto
        // below.
        if (ch.DigitosCedente > 0 && c.codCedente.trimmed().size() != ch.DigitosCedente)
            return falha(
                QStringLiteral("O código do beneficiário deve possuir %1 dígitos.").arg(ch.DigitosCedente),
                f::CodCedente, true);
        if (ch.DigitosPosto > 0 && c.postoBeneficiario.trimmed().size() != ch.DigitosPosto)
            return falha(QStringLiteral("O posto beneficiário deve possuir %1 dígitos.").arg(ch.DigitosPosto),
                         f::PostoBeneficiario, true);
        if (c.clientId.trimmed().isEmpty())
            return falha(campoObrigatorio(ch.RotuloClientId), f::ClientId, true);
        // The label doubles as the switch: a bank without one does not need the secret, while the
        // client id above is required whenever this block runs.
        if (ch.RotuloClientSecret && c.clientSecret.trimmed().isEmpty())
            return falha(campoObrigatorio(ch.RotuloClientSecret), f::ClientSecret, true);
        // The API client links OpenSSL itself: only its certificate and key are files of the installation.
        if (ch.NomeArquivos)
            for (const char16_t *arquivo : {ch.Certificado, ch.Chave})
                if (!existe(QString::fromUtf16(arquivo)))
                    return falha(
                        QStringLiteral("Para emitir boleto via API banco %1, é necessário que o arquivo "
                                       "\"%2\" esteja na pasta do executável.")
                            .arg(QString::fromUtf16(ch.NomeArquivos), QString::fromUtf16(arquivo)),
                        {}, true);
    }
    return std::nullopt;
}

} // namespace tavil::backoffice

/*
 * Gathers the sale screen's settings from the station ini files and the database parameters into
 * one structure, writing defaults where a value is blank. Part of the result goes to state shared
 * with the rest of the program: TCFeDados, the decimal places and display masks, and the Stone
 * session. The ini paths come first because later steps read through them, and TEmitente must be
 * loaded before that, since its CNPJ picks the company file. The layout version rule stands apart,
 * works on parameters alone and needs nothing from the structure.
 */
#include "pos/station/station_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QtDebug>

#include "platform/core/field_type.h"
#include "platform/core/format.h"
#include "platform/core/program_folder.h"
#include "platform/ini/ini_file.h"
#include "pos/station/cfe_dados.h"
#include "pos/station/emitente.h"
#include "pos/station/station_files.h"
#include "shared/payments/acquirer/stone_settings.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/taxes/document_amounts.h"
#include "shared/routines/text/numbers.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::pos {

namespace {

const QString kCaixa = QStringLiteral("CAIXA");
const QString kSat = QStringLiteral("SAT");
const QString kNfce = QStringLiteral("NFCE");

QString leTexto(const QString &arquivo, const QString &secao, const QString &chave,
                const QString &padrao = QString())
{
    return shared::LeParametroIni(arquivo, secao, chave, platform::ftString, padrao).toString();
}

void gravaTexto(const QString &arquivo, const QString &secao, const QString &chave, const QString &valor)
{
    shared::GravaParametroIni(arquivo, secao, chave, platform::ftString, valor);
}

bool sim(const QString &valor)
{
    // Only a capital S counts as yes, spaces around it aside; "s", "1" and an empty value are all
    // no.
    return valor.trimmed() == QLatin1String("S");
}

bool parametroSim(platform::db::Connection &conexao, const char *chave)
{
    return sim(shared::LeParametro(conexao, QString::fromLatin1(chave)));
}

// A whole number of decimals; 0, empty or not a number: 2.
int casasDecimais(platform::db::Connection &conexao, const char *chave)
{
    const QString texto = shared::LeParametro(conexao, QString::fromLatin1(chave)).trimmed();
    bool ok = false;
    const int casas = texto.toInt(&ok);
    // Only text that is no number is logged. "3" gives 3, "0" and "-1" quietly give 2, and "abc"
    // gives 2 with a warning.
    if (!texto.isEmpty() && !ok)
        qWarning().noquote() << "Parâmetro" << chave << "não é um número:" << texto << "(usadas 2 casas)";
    return ok && casas > 0 ? casas : 2;
}

// Writes the parameter with its default and description when its stored value is empty; answers the value
// in force.
QString criaParametro(platform::db::Connection &conexao, const TParametroCriado &p)
{
    const QString chave = QString::fromLatin1(p.chave);
    QString valor = shared::LeParametro(conexao, chave);
    // A value made of spaces counts as empty too. Where the default is itself empty, as for
    // NFCE_TOKEN, the write is repeated on each load until somebody fills the parameter in.
    if (valor.trimmed().isEmpty()) {
        valor = QString::fromUtf8(p.padrao);
        shared::GravaParametro(conexao, chave, valor,
                               p.descricao ? QString::fromUtf8(p.descricao) : QString());
    }
    return valor;
}

// The logo: CAIXA/LogoEmpresa of the general file, else an older GERAL/LogoEmpresa of IF.INI in the program
// folder carried over; a name relative to the program folder.
QString logoEmpresa(const QString &arquivoIni)
{
    const QString chave = QStringLiteral("LogoEmpresa");
    QString logo = leTexto(arquivoIni, kCaixa, chave);
    if (logo.trimmed().isEmpty()) {
        const QString antigo = QDir(platform::programFolder()).filePath(QStringLiteral("IF.INI"));
        const QString valor = leTexto(antigo, QStringLiteral("GERAL"), chave);
        if (!valor.trimmed().isEmpty()) {
            // Once copied, the general file answers first and IF.INI is no longer consulted; the
            // value is then read back from its new place.
            gravaTexto(arquivoIni, kCaixa, chave, valor);
            logo = leTexto(arquivoIni, kCaixa, chave);
        }
    }
    if (logo.trimmed().isEmpty())
        return QString();
    // filePath leaves an absolute name as it is and puts the program folder before a relative one.
    // Whether the image exists is not tested here.
    return QDir(platform::programFolder()).filePath(logo.trimmed());
}

// The certificate number moved from the station file into the parameter NUMCERTIFICADO + CNPJ digits.
void migraNumeroCertificado(platform::db::Connection &conexao, const QString &arquivoIni)
{
    // The number moves in two hops: from NUMSERIECERTIFICADO to the same key with the CNPJ digits
    // added, then from there to the parameter. Both may happen in one run. In each hop the target
    // is written before the source is cleared, so a write that throws in between leaves the number
    // in its old place.
    const QString digitos = shared::SomenteNumeros(TEmitente::CNPJ);
    const QString antiga = QStringLiteral("NUMSERIECERTIFICADO");
    const QString daEmpresa = antiga + digitos;
    const QString v = leTexto(arquivoIni, kNfce, antiga);
    // The old key is taken up only while TCFeDados holds no certificate number, so
    // TCFeDados::Carregar must have run before this.
    if (!v.trimmed().isEmpty() && TCFeDados::sNumCertificado.isEmpty()) {
        gravaTexto(arquivoIni, kNfce, daEmpresa, v);
        TCFeDados::sNumCertificado = v;
        gravaTexto(arquivoIni, kNfce, antiga, QString());
    }
    const QString parametro = QStringLiteral("NUMCERTIFICADO") + digitos;
    const QString w = leTexto(arquivoIni, kNfce, daEmpresa);
    // A company key that differs from the parameter replaces it; an empty one leaves the parameter
    // alone.
    if (!w.isEmpty() && w != shared::LeParametro(conexao, parametro)) {
        shared::GravaParametro(conexao, parametro, w, QString());
        gravaTexto(arquivoIni, kNfce, daEmpresa, QString());
    }
    // The parameter has the last word, even over the value set a few lines above.
    TCFeDados::sNumCertificado = shared::LeParametro(conexao, parametro);
}

} // namespace

const QList<TParametroCriado> &ParametrosCriadosCFe()
{
    // Built once, so the reference handed out stays valid. New entries go before the last one:
    // CarregaConfiguracoesEstacao writes the last by its position and skips it in its loop by its
    // name, and the two must stay the same entry.
    static const QList<TParametroCriado> lista = {
        {"NFCE_AMBIENTE", "0", "0-Não utilizado 1-Produção 2-Homologação"},
        {"NFCE_PROXNF_HOMOLOGACAO", "1", "Número de NF utilizado para testes em homologação"},
        {"NFCE_SERIE_PRODUCAO", "", "Série utilizada para envio em produção"},
        {"NFCE_IMPRIME_ITENS", "S", "Usado para definir se imprime ou não os detalhes de venda na NFCe"},
        {"NFCE_TOKEN", "", "Token para validação do QRCode. Composto por IdToken + Token."},
        {"TIPO_PESQUISA_FISCAL", "CONTENDO", "Tipo do filtro para a busca de produtos no módulo NFCe/Sat"},
        {"NFCE_BRASK_CONTROLE_MESA", "S", "Para definir se usará importação pelo controle de mesas ou não"},
        {"NFCE_IMPRIMIR_SALDO", "N", "N-Não imprimir saldo do cliente S-Imprimir saldo do cliente"},
        {"NFCE_IMPRIMIR_CONF_DIVIDA", "N",
         "N-Não imprimir texto de confissão da dívida S-Imprimir texto da confissão da dívida"},
        {"NFCE_IMPRESSAO_REDUZIDA", "S", "Define se usa impressão com menos espaçamento e qrcode lateral"},
        {"NFCE_OCULTA_BOTAO_TROCOSIMPLES", "S", "S-Sim/N-Nao"},
        {"NFCE_CONSIDERA_SERVICO_DAV", "S", "S-Sim/N-Nao"},
        {"NFCE_VENDA_USO_CONSUMO", "S", nullptr},
        {"NFCE_SUBTRAIR_ICMS_DESON", "S", "Subtrair o valor do ICMS Desonerado do total da NFCe"},
    };
    return lista;
}

void DefineArquivosEstacao(TConfiguracoesEstacao &cfg)
{
    cfg.sArquivoIni = ArquivoIniEstacao();
    // The choice is made by what is on disk now; a company file created later is picked up only
    // when this runs again.
    cfg.sArquivoIniEmpresa = ArquivoIniEmpresaEmUso(TEmitente::CNPJ);
}

void CarregaConfiguracoesEstacao(platform::db::Connection &conexao, TConfiguracoesEstacao &cfg,
                                 const std::function<void(const QString &chave)> &fecharPendentesStone)
{
    // 1-2. Files and logo.
    DefineArquivosEstacao(cfg);
    const QString &ini = cfg.sArquivoIni;
    cfg.sCaminhoLogoEmpresa = logoEmpresa(ini);

    // 3. Price tables and imports.
    cfg.bUsarTab_Preco_Manual = parametroSim(conexao, "NFCE_USAR_TABELA_PRECO");
    cfg.bUsarTab_Preco_Cliente = parametroSim(conexao, "NFCE_USAR_TABELA_PRECO_CLIENTE");
    cfg.bBloquear_Alter_Importacao = parametroSim(conexao, "NFCE_BLOQUEAR_ALTER_IMPORTACAO");
    cfg.bManter_Vendedor_Importacao = parametroSim(conexao, "NFCE_VENDEDOR_ORIGEM_IMPORTA");
    cfg.bImportando_Doc = false;

    // 4. Decimals, display masks and station keys.
    cfg.iCasasDecPreco = casasDecimais(conexao, "CASAS_DEC_PRECO");
    cfg.iCasasDecQtde = casasDecimais(conexao, "CASAS_DEC_QTDE");
    // The same places are also set for the shared routines, so that amounts handled outside this
    // structure follow the same parameters.
    shared::CasasDecimaisPreco = cfg.iCasasDecPreco;
    shared::CasasDecimaisQtde = cfg.iCasasDecQtde;
    shared::DefineMascarasExibicao(cfg.iCasasDecPreco, cfg.iCasasDecQtde);
    cfg.bSolicitaQtd = sim(leTexto(ini, kCaixa, QStringLiteral("QTD"), QStringLiteral("N")));
    cfg.bFotoProduto = sim(leTexto(ini, kCaixa, QStringLiteral("FOTOPRODUTO"), QStringLiteral("N")));
    // Unlike the keys around it, BALANCA is a number: 1 is yes, and anything else, "S" included,
    // is no.
    cfg.bBalanca =
        shared::LeParametroIni(ini, kCaixa, QStringLiteral("BALANCA"), platform::ftInteger, 0).toInt() == 1;
    cfg.bIgnoraF2 = sim(leTexto(ini, kCaixa, QStringLiteral("IGNORAF2"), QStringLiteral("N")));
    // The key is only created here, with S as its first value; it fills no field of cfg.
    if (leTexto(ini, kNfce, QStringLiteral("MINIIMPRESSORA")).isEmpty())
        gravaTexto(ini, kNfce, QStringLiteral("MINIIMPRESSORA"), QStringLiteral("S"));
    cfg.bSolicitaVendedor =
        sim(leTexto(ini, kCaixa, QStringLiteral("SOLICITAVENDEDOR"), QStringLiteral("N")));

    // 5. Created parameters, the station's document data and the certificate number.
    const QList<TParametroCriado> &criados = ParametrosCriadosCFe();
    // Keeps the value in force of each created parameter, default included, so the fields below
    // need no second read.
    QHash<QString, QString> valores;
    for (const TParametroCriado &p : criados)
        if (qstrcmp(p.chave, "NFCE_SUBTRAIR_ICMS_DESON") != 0)
            valores.insert(QString::fromLatin1(p.chave), criaParametro(conexao, p));
    cfg.sTipoPesquisaProduto = valores.value(QStringLiteral("TIPO_PESQUISA_FISCAL"));
    cfg.sAmbienteNFCe = valores.value(QStringLiteral("NFCE_AMBIENTE"));
    cfg.sImportarServicos = valores.value(QStringLiteral("NFCE_CONSIDERA_SERVICO_DAV"));
    cfg.bOcultaTrocoSimples = sim(valores.value(QStringLiteral("NFCE_OCULTA_BOTAO_TROCOSIMPLES")));
    cfg.ShipayEnviado = parametroSim(conexao, "SHIPAY_TRANSACAO");
    // Yes unless the parameter says N, so an empty value prints; the parameters read through
    // parametroSim work the other way round.
    cfg.bImprimir_NFCe =
        shared::LeParametro(conexao, QStringLiteral("NFCE_IMPRIME_NFCE")).trimmed() != QLatin1String("N");
    // Has to come before migraNumeroCertificado, which looks at the certificate number loaded
    // here.
    TCFeDados::Carregar(false, QStringLiteral("NFCE_DESKTOP"), &conexao);
    criaParametro(conexao, criados.last());
    migraNumeroCertificado(conexao, ini);
    cfg.bComposicao_Auto = parametroSim(conexao, "NFCE_COMPOSICAO_AUTO");

    // 6. Card terminal and SAT server.
    cfg.sStone2_0_ChavePrivada = shared::acquirer::LeChavePrivadaStone(conexao);
    const QString tipo = shared::LeParametro(conexao, QStringLiteral("STONE_TIPOINTEGRACAO_2_0")).trimmed();
    bool ok = false;
    cfg.Stone2_0_TipoIntegracao = tipo.toInt(&ok);
    // Empty text ends as 0 without a word, "2" gives 2, and "x" is logged and gives 0.
    if (!ok) {
        if (!tipo.isEmpty())
            qWarning().noquote() << "Parâmetro STONE_TIPOINTEGRACAO_2_0 não é um número:" << tipo;
        cfg.Stone2_0_TipoIntegracao = 0;
    }
    cfg.Stone2_0_ImprimeDocPOS = parametroSim(conexao, "STONE_IMPRESSAO_POS");
    // Filled before the pending orders are closed, so a callback that reads the session finds the
    // current key and type.
    shared::acquirer::SessaoStone() = {cfg.sStone2_0_ChavePrivada, cfg.Stone2_0_TipoIntegracao};
    // The second test matters as well: calling an empty std::function throws.
    if (!cfg.sStone2_0_ChavePrivada.isEmpty() && fecharPendentesStone)
        fecharPendentesStone(cfg.sStone2_0_ChavePrivada);
    const QString uf = TEmitente::UF.trimmed();
    // For a company of another state the SAT fields of TCFeDados are not touched here.
    if (uf == QLatin1String("SP") || uf == QLatin1String("CE")) {
        const QString local = QStringLiteral("LOCAL");
        platform::IniFile arquivo(cfg.sArquivoIniEmpresa);
        // A missing key and an empty one differ: missing is written as S and means a local SAT,
        // while a key present with no value reads as not local.
        if (!arquivo.ValueExists(kSat, local)) {
            gravaTexto(cfg.sArquivoIniEmpresa, kSat, local, QStringLiteral("S"));
            TCFeDados::bSatLocal = true;
        } else {
            TCFeDados::bSatLocal = sim(leTexto(cfg.sArquivoIniEmpresa, kSat, local));
        }
        TCFeDados::sSatServidorIP = leTexto(cfg.sArquivoIniEmpresa, kSat, QStringLiteral("SERVERIP"));
        TCFeDados::sSatServidorPorta = leTexto(cfg.sArquivoIniEmpresa, kSat, QStringLiteral("SERVERPORTA"));
    }

    // 7. Restaurant screen.
    cfg.bBraskNovo = parametroSim(conexao, "BRASK_NOVO");
}

// The copy from NFE-VERSAO runs first and the date rule then works on its result. With NFE-VERSAO
// at "3.10", an empty NFCE_VERSAO becomes "3.10" and, if the change date is today or past, "4.00"
// in the same run; before that date it stays at "3.10".
void AplicaVersaoLayoutNFCe(platform::db::Connection &conexao, const QDate &hoje)
{
    const QString versaoNFCe = QStringLiteral("NFCE_VERSAO");
    const QString descricao = QStringLiteral("Versão da NFCe");
    const QString textoData = shared::LeParametro(conexao, QStringLiteral("NFCE-DT_MUDAR_VERSAO")).trimmed();
    QDate mudanca;
    if (!textoData.isEmpty()) {
        mudanca = QDate::fromString(textoData, QStringLiteral("dd/MM/yyyy"));
        if (!mudanca.isValid())
            qWarning().noquote() << "Parâmetro NFCE-DT_MUDAR_VERSAO não é uma data:" << textoData;
    }
    const QString versaoNFe = shared::LeParametro(conexao, QStringLiteral("NFE-VERSAO"));
    QString atual = shared::LeParametro(conexao, versaoNFCe);
    if (!versaoNFe.isEmpty() && atual.isEmpty()) {
        shared::GravaParametro(conexao, versaoNFCe, versaoNFe, descricao);
        // Without this the test at the end would still see an empty version and write "4.00" ahead
        // of the change date.
        atual = versaoNFe;
    }
    if (!mudanca.isValid())
        return;
    // An empty version does not wait for the date: a valid change date is enough. Versions other
    // than "3.10" are left as they are.
    if (atual.isEmpty() || (atual.trimmed() == QLatin1String("3.10") && hoje >= mudanca))
        shared::GravaParametro(conexao, versaoNFCe, QStringLiteral("4.00"), descricao);
}

} // namespace tavil::pos

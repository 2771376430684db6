#pragma once

#include <QString>

#include "fiscal/cte/model/cte_tree.h"
#include "fiscal/dfe/fuso_horario.h"
#include "fiscal/dfe/gerador.h"
#include "fiscal/dfe/municipios.h"
#include "fiscal/enums/layer_enums.h"

namespace tavil::fiscal::cte {

// The text with every character other than a digit removed.
QString SomenteDigitosCTe(const QString &s);

// The CT-e / CT-e OS / GTV-e XML writer (layouts 2.00, 3.00 and 4.00): turns one document tree into
// the layout's text through its own tag writer. While writing it builds the access key and stores the
// key, its check digit and its numeric code back into the tree. Bad data never stops it: each problem
// becomes one line of Gerador.ListaDeAlertas. Every run carries its own time zone (FusoHorario), so
// two writers can work at once on two threads.
class TCTeW
{
public:
    // The writer's own options (distinct from the tag writer's options).
    struct TGeradorOpcoes
    {
        bool NormatizarMunicipios = false;
        TfscTagAssinatura GerarTagAssinatura = TfscTagAssinatura::taSomenteSeAssinada;
        QString PathArquivoMunicipios;
        bool ValidarInscricoes = false;
    };

    explicit TCTeW(TCTe &cte);
    TCTeW(const TCTeW &) = delete;
    TCTeW &operator=(const TCTeW &) = delete;

    TGerador Gerador;
    TCTe &CTe;
    TGeradorOpcoes Opcoes;
    int IdCSRT = 0;
    // The technical responsible's security code: only its hash is ever written.
    QString CSRT;
    // How date-times get their UTC offset: by default the legal zone of the state ide.cUF.
    TFusoHorario FusoHorario;

    // Writes the whole document into Gerador.ArquivoFormatoXML; true when no alert was raised. Throws
    // EFscException only when a municipality look-up (NormatizarMunicipios) fails.
    bool GerarXml();

    TVersaoCTe VersaoDF() const { return FVersaoDF; }
    TModeloCTe ModeloDF() const { return FModeloDF; }
    // tcDe3 in layout 4.00, tcDe2 before.
    TfscTipoCampo TipoCampoQtdRat() const;
    // The code, name and state an address writes (abroad: 9999999, "EXTERIOR", "EX").
    TLocalidade ResolverMunicipioEndereco(int cMun, const QString &xMun, const QString &UF, int cPais) const;

private:
    TVersaoCTe FVersaoDF = TVersaoCTe::ve400;
    TModeloCTe FModeloDF = TModeloCTe::moCTe;
    QString FVersaoStr;
    QString FChave;

    bool v2() const { return FVersaoDF == TVersaoCTe::ve200; }
    bool v4() const { return FVersaoDF == TVersaoCTe::ve400; }
    bool ehCTe() const { return FModeloDF == TModeloCTe::moCTe; }
    bool ehOS() const { return FModeloDF == TModeloCTe::moCTeOS; }
    bool ehGTVe() const { return FModeloDF == TModeloCTe::moGTVe; }

    // Field helpers over the tag writer.
    void wStr(const QString &ID, const QString &TAG, int min, int max, int occ, const QString &valor,
              const QString &desc = {}, bool parse = true);
    void wEsp(const QString &ID, const QString &TAG, int min, int max, int occ, const QString &valor,
              const QString &desc = {});
    void wInt(const QString &ID, const QString &TAG, int min, int max, int occ, qint64 valor,
              const QString &desc = {});
    void wDec(TfscTipoCampo tipo, const QString &ID, const QString &TAG, int min, int max, int occ,
              Currency valor, const QString &desc = {});
    void wDbl(TfscTipoCampo tipo, const QString &ID, const QString &TAG, int min, int max, int occ,
              double valor, const QString &desc = {});
    void wDat(const QString &ID, const QString &TAG, int occ, TDateTime valor, const QString &desc);
    // A date-time with the offset of the run's zone (25 characters); before 3.00 without offset.
    void wDatHorFuso(const QString &ID, const QString &TAG, TDateTime valor, const QString &desc);
    void wHora(const QString &ID, const QString &TAG, TDateTime valor, const QString &desc);
    void alerta(const QString &ID, const QString &TAG, const QString &desc, const QString &msg);
    void alertaMaximo(int quantidade, int maximo, const QString &ID, const QString &TAG,
                      const QString &desc = {}, const QString &maximoTexto = {});
    void validaChave(const QString &chave, const QString &ID, const QString &TAG, const QString &desc);
    QString dataHoraComFuso(TDateTime valor) const;
    // Party rules: the CNPJ or CPF by the party's country (a country 0 becomes 1058 in the model) and
    // the IE ("ISENTO" as it stands, otherwise its digits).
    void wDocumentoParte(const QString &ID1, const QString &ID2, const QString &CNPJCPF, int &cPais);
    void wIEParte(const QString &ID, const QString &IE, const QString &UF);
    void wEndereco(const QString &grupo, int idInicial, TEndereco &e);

    // Frame.
    void montaChave();
    void GerarInfCTe();
    void GerarInfCTeSupl();
    void GerarAssinatura();
    QString textoProtocolo() const;

    // Identification and complement.
    void GerarIde();
    void GerarToma3();
    void GerarToma4();
    void GerarInfPercurso();
    void GerarCompl();
    void GerarFluxo();
    void GerarEntrega();
    void GerarObs(const TObsContCollection &lista, const QString &grupo, int maxTexto, const QString &idGrupo,
                  const QString &idLista, const QString &idTexto, const QString &desc);

    // Parties.
    void GerarEmit();
    void GerarEnderEmit();
    void GerarTomaCTeOS();
    void GerarRem();
    void GerarLocColeta();
    void GerarExped();
    void GerarReceb();
    void GerarDest();
    void GerarLocEnt();
    QString nomeParte(const QString &xNome) const;

    // Values and taxes.
    void GerarVPrest();
    void GerarComp();
    void GerarImp();
    void GerarICMS();
    void GerarICMSUFFim();
    bool INSSObrigatorio() const;
    void GerarInfTribFed();

    // Normal CT-e and CT-e OS content.
    void GerarInfCTeNorm();
    void GerarInfServico();
    void GerarInfDocRef();
    void GerarInfCarga();
    void GerarInfDoc();
    void GerarInfNF();
    void GerarInfNFe();
    void GerarInfOutros();
    void GerarUnidCarga(const TinfUnidCargaCollection &lista, const QStringList &ids);
    void GerarUnidTransp(const TinfUnidTranspNFCollection &lista, const QStringList &ids);
    void GerarDocAnt();
    void GerarSeg();
    void GerarInfModal();
    void GerarRodo();
    void wRNTRC(const QString &ID, const QString &RNTRC);
    void GerarRodoOS();
    void GerarAereo();
    void GerarPeri();
    void GerarAquav();
    void GerarFerrov();
    void GerarFerroEnv();
    void GerarDuto();
    void GerarMultimodal();

    // Closing groups.
    void GerarVeicNovos();
    void GerarCobr();
    void GerarInfCteSub();
    void GerarInfGlobalizado();
    void GerarInfServVinc();
    void GerarInfGTVe();
    void GerarInfCteComp();
    void GerarInfCteAnu();
    void GerarAutXML();
    void GerarInfRespTec();

    // GTV-e.
    void GerarEnderGTVe(const QString &grupo, TEnderEmit &e);
    void GerarDetGTV();
};

} // namespace tavil::fiscal::cte
